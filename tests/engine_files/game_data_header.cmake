# Gives a test target game_archive.h: where pelmora_data puts the game's
# resource root and the archive password from the build settings. The test
# depends on pelmora_data, so the data it reads is current.
function(pelmora_game_data_header target)
  add_dependencies(${target} pelmora_data)
  pelmora_settings_header(${target} game_archive.h
    kGameResourceRoot PELMORA_RESOURCES kGameArchivePassword PELMORA_ARCHIVE_PASSWORD)
endfunction()
