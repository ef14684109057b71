if(PELMORA_FUZZ)
  pelmora_fuzzer(desktop_script_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop_script_fuzz.cpp LIBS pelmora_sdl_shell)
endif()
