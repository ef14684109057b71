if(PELMORA_FUZZ)
  pelmora_fuzzer(particle_config_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/particle_config_fuzz.cpp LIBS pelmora_engine_render)
endif()
