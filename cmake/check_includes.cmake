# Checks that code includes only headers of its own folder and of the folders
# it stands on (cmake/Layers.cmake). An include is taken where the compiler
# finds it: beside the including file when it is there or the name starts
# with a dot, else from the top of the tree; both include forms count. Run as
# a test:
#   cmake -DSOURCE_DIR=<top of the tree> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
pelmora_read_layers()

# The layer folder a path of the tree belongs to: the longest listed folder it lies in.
function(layer_folder path out)
  set(found "")
  foreach(folder IN LISTS PELMORA_LAYER_FOLDERS)
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER found_length)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The path in the tree that `#include` of `header` from `source` reads; "" outside the tree.
function(included_path source header out)
  get_filename_component(beside ${SOURCE_DIR}/${source} DIRECTORY)
  if(header MATCHES "^\\." OR EXISTS ${beside}/${header})
    cmake_path(SET path NORMALIZE "${beside}/${header}")
    file(RELATIVE_PATH path ${SOURCE_DIR} ${path})
  else()
    cmake_path(SET path NORMALIZE "${header}")
  endif()
  if(path MATCHES "^\\.\\./")
    set(path "")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Every code file under the top folders of the layers, so that one in a
# folder no layer lists is found too.
set(tops "")
foreach(folder IN LISTS PELMORA_LAYER_FOLDERS)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(APPEND tops ${top})
endforeach()
list(REMOVE_DUPLICATES tops)
set(sources "")
foreach(top IN LISTS tops)
  set(globs "")
  foreach(extension IN ITEMS h hpp inc c cc cpp)
    list(APPEND globs ${SOURCE_DIR}/${top}/*.${extension})
  endforeach()
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${globs})
  list(APPEND sources ${found})
endforeach()
list(SORT sources)

set(faults 0)
foreach(source IN LISTS sources)
  layer_folder(${source} own)
  if(own STREQUAL "")
    message(NOTICE "${source} may not lie in no layer: cmake/Layers.cmake lists no folder of it")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
    included_path(${source} "${header}" path)
    layer_folder("${path}" theirs)
    if(theirs STREQUAL "")
      continue()  # a generated header, a library's own or the system's
    endif()
    pelmora_layer_allows(${own} ${theirs} allowed)
    if(NOT allowed)
      message(NOTICE "${source} (${own}) may not include ${header} (${theirs}): ${own} stands on "
                     "${layer_reach_text_${own}}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "${faults} includes cross the layers of cmake/Layers.cmake (listed above)")
endif()
