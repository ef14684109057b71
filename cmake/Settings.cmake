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

# One generated header per concern, so a target sees only the settings it needs.
#   pelmora_settings_header(<target> <template.h.in> <name.h>)
function(pelmora_settings_header target template name)
  set(dir ${CMAKE_BINARY_DIR}/generated/${target})
  configure_file(${template} ${dir}/${name} @ONLY)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()
