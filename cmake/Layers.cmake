# The layers of the tree, bottom first: each entry is a folder and the
# libraries built there. A library may link only libraries of layers below its
# own, and a folder's code may include only headers of its own folder and of
# folders below it. Programs (the desktop's `pelmora`, the phone library
# `pelmora_android`), tests and benchmarks stand on top of them all.
set(PELMORA_LAYERS
  "text: pelmora_text"
  "storage: pelmora_storage"
  "bridge: pelmora_bridge_common"
  "core: pelmora_core"
  "engine: pelmora_engine_base"
  "engine/files: pelmora_engine_files"
  "engine/audio: pelmora_engine_audio"
  "engine/scene: pelmora_engine_scene"
  "engine/render: pelmora_engine_render pelmora_engine"
  "support: pelmora_support"
  "widgets: pelmora_widgets"
  "game: pelmora_game"
  "screens: pelmora_screens"
  "app: pelmora_app"
  "tools: pelmora_reference_solver pelmora_levels pelmora_pack_manifest pelmora_font_face"
  "platform/sdl: pelmora_sdl_shell"
  "platform: pelmora_objcalls_desktop pelmora_demo_scene pelmora_bridge_jni"
)

# Fails the configuration when a library links one of its own layer or above.
function(pelmora_check_layers)
  set(index 0)
  foreach(entry IN LISTS PELMORA_LAYERS)
    string(REGEX REPLACE "^[^:]*: *" "" libraries "${entry}")
    string(REPLACE " " ";" libraries "${libraries}")
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    foreach(library IN LISTS libraries)
      set(layer_of_${library} ${index})
      set(folder_of_${library} ${folder})
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  foreach(entry IN LISTS PELMORA_LAYERS)
    string(REGEX REPLACE "^[^:]*: *" "" libraries "${entry}")
    string(REPLACE " " ";" libraries "${libraries}")
    foreach(library IN LISTS libraries)
      if(NOT TARGET ${library})
        continue()
      endif()
      # An interface library only gathers the parts of its own folder.
      get_target_property(type ${library} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      get_target_property(direct ${library} LINK_LIBRARIES)
      get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
      foreach(dependency IN LISTS direct interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dependency "${dependency}")
        if(DEFINED layer_of_${dependency} AND NOT layer_of_${dependency} LESS layer_of_${library}
           AND NOT dependency STREQUAL library)
          message(FATAL_ERROR "${library} (${folder_of_${library}}) may not link ${dependency} "
                              "(${folder_of_${dependency}}): a library links only the layers below its own")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
