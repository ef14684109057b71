# Checks that code includes only headers of its own folder and of the folders
# below it, in the order of cmake/Layers.cmake. Run as a test:
#   cmake -DSOURCE_DIR=<top of the tree> -P check_includes.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

set(folders "")
foreach(entry IN LISTS PELMORA_LAYERS)
  string(REGEX REPLACE ":.*" "" folder "${entry}")
  list(APPEND folders ${folder})
endforeach()

# The layer folder a path of the tree belongs to: the longest listed folder it lies in.
function(layer_folder path out)
  set(found "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if((path MATCHES "^${folder}/") AND length GREATER found_length)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(sources "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
list(REMOVE_DUPLICATES sources)

set(faults "")
foreach(source IN LISTS sources)
  layer_folder(${source} own)
  list(FIND folders "${own}" own_layer)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    layer_folder(${header} theirs)
    if(theirs STREQUAL "")
      continue()  # a generated header or a library's own
    endif()
    list(FIND folders "${theirs}" their_layer)
    if(their_layer GREATER own_layer)
      list(APPEND faults "${source} (${own}) includes ${header} (${theirs}), a layer above it")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes that point up the layers:\n${text}")
endif()
