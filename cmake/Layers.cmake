# The layers of the tree: each entry is a folder, the libraries built there
# and, after "->", the folders it stands on. A folder's code may include, and
# its libraries may link, only its own folder and the folders it stands on,
# directly or through them; every other edge is refused (a library links no
# other library of its own folder either: they stand side by side). Code in a
# folder under a listed one belongs to the longest listed folder it lies in.
# Programs (the desktop's `pelmora`, the phone library `pelmora_android`),
# tests and benchmarks stand on top of them all. The README's graph of the
# layers is drawn from this list (cmake/layers_readme.cmake).
set(PELMORA_LAYERS
  "text: pelmora_text ->"
  "storage: pelmora_storage -> text"
  "bridge: pelmora_bridge_common -> text"
  "core: pelmora_core -> storage"
  "engine: pelmora_engine_base -> text"
  "engine/files: pelmora_engine_files -> engine"
  "engine/audio: pelmora_engine_audio -> engine/files"
  "engine/scene: pelmora_engine_scene -> engine"
  "engine/render: pelmora_engine_render -> engine/scene engine/files"
  "support: pelmora_support -> engine/render engine/audio"
  "widgets: pelmora_widgets -> support core bridge"
  "game: pelmora_game -> widgets"
  "screens: pelmora_screens -> game"
  "app: pelmora_app -> screens"
  "tools: pelmora_reference_solver pelmora_levels pelmora_pack_manifest pelmora_font_face -> core"
  "platform/sdl: pelmora_sdl_shell -> app"
  "platform/desktop/demo: pelmora_demo_scene -> engine/render"
  "platform/desktop: pelmora_objcalls_desktop -> platform/sdl platform/desktop/demo"
  "platform/android: pelmora_bridge_jni -> platform/sdl"
)

# The folders whose code may ask which platform it runs on (__ANDROID__) and
# include the platform's own headers (JNI, SDL's system and main headers,
# Android's): the platform's folders, the engine's file service (the phone's
# resources are the APK's assets) and the one log (the phone's system log).
set(PELMORA_PLATFORM_FOLDERS platform/sdl platform/desktop platform/android engine/files text)

# Stops at a fault of the list itself, on a line of its own (an error's text is wrapped).
function(pelmora_layers_fault text)
  message(NOTICE "cmake/Layers.cmake: ${text}")
  message(FATAL_ERROR "cmake/Layers.cmake cannot be read (above)")
endfunction()

# Reads PELMORA_LAYERS into the caller's scope: PELMORA_LAYER_FOLDERS in list
# order; for each folder F, layer_libraries_F, layer_uses_F (the folders it
# names) and layer_reach_F (every folder it stands on, directly or not) with
# layer_reach_text_F (the same for a message); for each listed
# library L, folder_of_L. Fails on a malformed entry, a folder listed twice,
# a library listed twice, an unknown folder after "->" and a loop.
macro(pelmora_read_layers)
  set(PELMORA_LAYER_FOLDERS "")
  foreach(_entry IN LISTS PELMORA_LAYERS)
    if(NOT _entry MATCHES "^([^: ]+):([^>]*)->(.*)$")
      pelmora_layers_fault("\"${_entry}\" is not \"folder: libraries -> folders\"")
    endif()
    set(_folder "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" _libraries)
    string(STRIP "${CMAKE_MATCH_3}" _uses)
    separate_arguments(_libraries UNIX_COMMAND "${_libraries}")
    separate_arguments(_uses UNIX_COMMAND "${_uses}")
    if(_folder IN_LIST PELMORA_LAYER_FOLDERS)
      pelmora_layers_fault("${_folder} is listed twice")
    endif()
    list(APPEND PELMORA_LAYER_FOLDERS "${_folder}")
    set(layer_uses_${_folder} ${_uses})
    set(layer_libraries_${_folder} ${_libraries})
    foreach(_library IN LISTS _libraries)
      if(DEFINED folder_of_${_library})
        pelmora_layers_fault("${_library} is listed in ${folder_of_${_library}} and ${_folder}")
      endif()
      set(folder_of_${_library} "${_folder}")
    endforeach()
  endforeach()
  foreach(_folder IN LISTS PELMORA_LAYER_FOLDERS)
    foreach(_used IN LISTS layer_uses_${_folder})
      if(NOT _used IN_LIST PELMORA_LAYER_FOLDERS)
        pelmora_layers_fault("${_folder} stands on ${_used}, which is not listed")
      endif()
    endforeach()
  endforeach()
  # Each folder's reach: the folders it names, then theirs, until nothing new comes.
  foreach(_folder IN LISTS PELMORA_LAYER_FOLDERS)
    set(_reach ${layer_uses_${_folder}})
    set(_next ${_reach})
    while(_next)
      list(POP_FRONT _next _used)
      foreach(_further IN LISTS layer_uses_${_used})
        if(NOT _further IN_LIST _reach)
          list(APPEND _reach ${_further})
          list(APPEND _next ${_further})
        endif()
      endforeach()
    endwhile()
    if(_folder IN_LIST _reach)
      list(JOIN _reach ", " _reach)
      pelmora_layers_fault("${_folder} stands on itself through ${_reach}")
    endif()
    set(layer_reach_${_folder} ${_reach})
    list(JOIN _reach ", " layer_reach_text_${_folder})
    if(NOT _reach)
      set(layer_reach_text_${_folder} "nothing")
    endif()
  endforeach()
endmacro()

# Whether code of folder `from` may use folder `to`: its own, or one it stands on.
function(pelmora_layer_allows from to out)
  set(allowed FALSE)
  if(from STREQUAL to OR to IN_LIST layer_reach_${from})
    set(allowed TRUE)
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# Fails the configuration when a listed library, of any type, links a listed
# library its folder does not stand on, or another of its own folder. Each
# refusal is one line; the error comes once, after all of them.
function(pelmora_check_layers)
  pelmora_read_layers()
  set(faults 0)
  foreach(folder IN LISTS PELMORA_LAYER_FOLDERS)
    foreach(library IN LISTS layer_libraries_${folder})
      if(NOT TARGET ${library})
        continue()
      endif()
      set(own ${folder})
      get_target_property(direct ${library} LINK_LIBRARIES)
      get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
      set(dependencies "")
      foreach(dependency IN LISTS direct interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dependency "${dependency}")
        list(APPEND dependencies ${dependency})
      endforeach()
      list(REMOVE_DUPLICATES dependencies)
      foreach(dependency IN LISTS dependencies)
        if(NOT DEFINED folder_of_${dependency} OR dependency STREQUAL library)
          continue()  # itself, or a library from outside the tree
        endif()
        set(theirs ${folder_of_${dependency}})
        pelmora_layer_allows(${own} ${theirs} allowed)
        if(own STREQUAL theirs)
          message(NOTICE "${library} (${own}) may not link ${dependency}: the libraries of a folder stand side by side")
          math(EXPR faults "${faults} + 1")
        elseif(NOT allowed)
          message(NOTICE "${library} (${own}) may not link ${dependency} (${theirs}): ${own} stands on "
                         "${layer_reach_text_${own}}")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "${faults} links cross the layers of cmake/Layers.cmake (listed above)")
  endif()
endfunction()
