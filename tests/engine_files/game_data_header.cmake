# Gives a test target game_archive.h: where pelmora_data puts the game's resource root,
# whether that target exists, and the archive password from the build settings.
# The test then depends on pelmora_data, so the data it reads is current.
function(pelmora_game_data_header target)
  if(TARGET pelmora_data)
    set(PELMORA_HAVE_GAME_DATA 1)
    add_dependencies(${target} pelmora_data)
  else()
    set(PELMORA_HAVE_GAME_DATA 0)
  endif()
  set(PELMORA_GAME_RESOURCES ${CMAKE_BINARY_DIR}/resources)
  # The password stands between double quotes in the header.
  string(REPLACE "\\" "\\\\" PELMORA_GAME_ARCHIVE_PASSWORD "${PELMORA_ARCHIVE_PASSWORD}")
  string(REPLACE "\"" "\\\"" PELMORA_GAME_ARCHIVE_PASSWORD "${PELMORA_GAME_ARCHIVE_PASSWORD}")
  pelmora_settings_header(${target} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/game_archive.h.in game_archive.h)
endfunction()
