# Build settings: secrets and addresses the game needs but never shows or logs.
# Override them with -D on the cmake command line; the defaults are placeholders.
set(PELMORA_DB_PASSPHRASE "Pm7!kR2#vQ9" CACHE STRING "Pass phrase of the progress database (11 ASCII characters)")
set(PELMORA_ARCHIVE_PASSWORD "Vx4$Lp8@Nz3!" CACHE STRING "Password of Resources.zip (12 printable ASCII characters)")
mark_as_advanced(PELMORA_DB_PASSPHRASE PELMORA_ARCHIVE_PASSWORD)

string(LENGTH "${PELMORA_DB_PASSPHRASE}" _len)
if(NOT _len EQUAL 11)
  message(FATAL_ERROR "PELMORA_DB_PASSPHRASE must be 11 characters long")
endif()
string(LENGTH "${PELMORA_ARCHIVE_PASSWORD}" _len)
if(NOT _len EQUAL 12)
  message(FATAL_ERROR "PELMORA_ARCHIVE_PASSWORD must be 12 characters long")
endif()

# Advertising and store addresses handed to the Java shell (placeholders of the right form).
set(PELMORA_CHARTBOOST_APP_ID "0123456789abcdef01234567" CACHE STRING "ChartBoost application id (24 lowercase hex)")
set(PELMORA_CHARTBOOST_SIGNATURE "0123456789abcdef0123456789abcdef01234567" CACHE STRING "ChartBoost application signature (40 lowercase hex)")
set(PELMORA_UNITYADS_GAME_ID "1234567" CACHE STRING "UnityAds game id (7 digits)")
set(PELMORA_ADMOB_APP_ID "ca-app-pub-0000000000000000~0000000000" CACHE STRING "AdMob application id")
set(PELMORA_ADMOB_INTERSTITIAL_ID "ca-app-pub-0000000000000000/0000000001" CACHE STRING "AdMob full-screen unit id")
set(PELMORA_ADMOB_REWARD_ID "ca-app-pub-0000000000000000/0000000002" CACHE STRING "AdMob rewarded-video unit id")
set(PELMORA_ADMOB_ID "ca-app-pub-0000000000000000/0000000003" CACHE STRING "AdMob unit id returned by GetAdmobID")
set(PELMORA_MORE_GAMES_URL "https://store.example.com/apps/dev?id=0000000000000000000" CACHE STRING "Publisher's developer page")
set(PELMORA_STORE_PAGE_PREFIX "https://store.example.com/apps/details?id=" CACHE STRING "Store details page; the package name follows")

# Where the build puts the game's resource root: the archive and the font.
set(PELMORA_RESOURCES ${CMAKE_BINARY_DIR}/resources)

# `value` as the inside of a C++ string literal: printable ASCII stays as it
# is, and every other byte, a quote, a backslash, a question mark (trigraphs
# in older compilers) and a semicolon (CMake's list separator) becomes an
# octal escape, so any setting compiles to exactly its bytes.
function(pelmora_cxx_string_body out value)
  string(HEX "${value}" hex)
  string(LENGTH "${hex}" length)
  set(body "")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR code "0x${byte}")
    if(code GREATER 31 AND code LESS 127 AND NOT code EQUAL 34 AND NOT code EQUAL 92 AND NOT code EQUAL 63
       AND NOT code EQUAL 59)
      string(ASCII ${code} character)
      string(APPEND body "${character}")
    else()
      math(EXPR high "${code} / 64")
      math(EXPR middle "${code} / 8 % 8")
      math(EXPR low "${code} % 8")
      string(APPEND body "\\${high}${middle}${low}")
    endif()
    math(EXPR at "${at} + 2")
  endwhile()
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

# A generated header that gives `target` the settings it needs, each as a
# string constant; a target sees only its own.
#   pelmora_settings_header(<target> <name.h> <constant> <VARIABLE> [<constant> <VARIABLE>...])
function(pelmora_settings_header target name)
  set(lines "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs constant variable)
    pelmora_cxx_string_body(body "${${variable}}")
    string(APPEND lines "inline constexpr char ${constant}[] = \"${body}\";\n")
  endwhile()
  set(PELMORA_SETTINGS_LINES "${lines}")
  set(dir ${CMAKE_BINARY_DIR}/generated/${target})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/settings_header.h.in ${dir}/${name} @ONLY)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
