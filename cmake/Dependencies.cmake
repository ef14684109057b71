# The libraries the game links, each as a target pelmora::NAME, declared once
# here. On the host they come from pkg-config (Debian's packages). Built with
# the NDK for Android, each is a folder of that library built for the ABI from
# its sources, holding include/ and lib/, named by the cache variable
# PELMORA_<NAME>_DIR; nothing is downloaded. See platform/android/README.md.
#   pelmora_dependency(<name> <pkg-config module> [INCLUDE <sub-folder>...] [LIBS <library>...])
function(pelmora_dependency name module)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS" ${ARGN})
  if(NOT ANDROID)
    pkg_check_modules(PELMORA_DEP_${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    add_library(pelmora::${name} ALIAS PkgConfig::PELMORA_DEP_${name})
    return()
  endif()
  string(TOUPPER "PELMORA_${name}_DIR" folder_variable)
  set(${folder_variable} "" CACHE PATH "${module} built for ${ANDROID_ABI}: a folder with include/ and lib/")
  set(folder ${${folder_variable}})
  if(NOT IS_DIRECTORY "${folder}/include")
    message(FATAL_ERROR "${folder_variable} must name a folder holding ${module} built for ${ANDROID_ABI}")
  endif()
  add_library(pelmora::${name} INTERFACE IMPORTED GLOBAL)
  set(includes ${folder}/include)
  foreach(sub IN LISTS ARG_INCLUDE)
    list(APPEND includes ${folder}/include/${sub})
  endforeach()
  target_include_directories(pelmora::${name} SYSTEM INTERFACE ${includes})
  foreach(library IN LISTS ARG_LIBS)
    find_library(PELMORA_DEP_${name}_${library} NAMES ${library} PATHS ${folder}/lib
                 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    target_link_libraries(pelmora::${name} INTERFACE ${PELMORA_DEP_${name}_${library}})
  endforeach()
endfunction()

pelmora_dependency(lz4 liblz4 LIBS lz4)
pelmora_dependency(rapidjson RapidJSON)
pelmora_dependency(libzip libzip LIBS zip)
pelmora_dependency(sdl2 sdl2 INCLUDE SDL2 LIBS SDL2)
pelmora_dependency(sdl2_image SDL2_image INCLUDE SDL2 LIBS SDL2_image)
pelmora_dependency(sdl2_ttf SDL2_ttf INCLUDE SDL2 LIBS SDL2_ttf)
pelmora_dependency(sdl2_mixer SDL2_mixer INCLUDE SDL2 LIBS SDL2_mixer)
if(ANDROID)
  # SQLCipher for the phone: include/sqlcipher/sqlite3.h and its library, with
  # the OpenSSL libcrypto it was built against.
  pelmora_dependency(openssl openssl LIBS crypto)
  pelmora_dependency(sqlcipher sqlcipher LIBS sqlcipher)
  target_link_libraries(pelmora::sqlcipher INTERFACE pelmora::openssl)
  # The NDK's own: assets, the log, GLES for SDL's renderer, and zlib, which
  # a static libzip leaves to the program.
  target_link_libraries(pelmora::sdl2 INTERFACE android log GLESv2 GLESv1_CM)
  target_link_libraries(pelmora::libzip INTERFACE z)
else()
  pelmora_dependency(sqlcipher sqlcipher)
  pelmora_dependency(x11 x11)
endif()
