# Fails, naming each file and line, when code outside the engine includes a
# header from one of the engine's detail/ folders: those are the engine's
# insides, free to change without the game noticing. The engine itself, its
# own tests (tests/engine_*) and the fuzz targets of its readers may.
#   cmake -DROOT=<source tree> -P detail_includes.cmake
if(NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "ROOT must name the source tree, not \"${ROOT}\"")
endif()

set(patterns *.h *.hpp *.c *.cc *.cpp *.mm *.in)
set(files)
foreach(p IN LISTS patterns)
  file(GLOB top_level RELATIVE ${ROOT} ${ROOT}/${p})
  list(APPEND files ${top_level})
endforeach()
file(GLOB folders RELATIVE ${ROOT} ${ROOT}/*)
foreach(folder IN LISTS folders)
  # Hidden folders and build trees (a CMakeCache.txt at their top) hold no sources.
  if(NOT IS_DIRECTORY ${ROOT}/${folder} OR folder MATCHES "^\\." OR EXISTS ${ROOT}/${folder}/CMakeCache.txt)
    continue()
  endif()
  list(TRANSFORM patterns PREPEND ${ROOT}/${folder}/ OUTPUT_VARIABLE globs)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${globs})
  list(APPEND files ${found})
endforeach()
list(SORT files)

set(offences)
foreach(file IN LISTS files)
  if(file MATCHES "^(engine|tests/engine_[^/]+|tests/fuzz)/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]engine/([^\">]*/)?detail/")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND offences "\n  ${file}: ${line}")
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "engine detail headers included outside the engine:${offences}\n"
                      "Use the public header of that area instead (see engine/*/README.md).")
endif()
