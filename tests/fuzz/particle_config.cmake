pelmora_fuzzer(particle_config_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/particle_config_fuzz.cpp LIBS pelmora_engine_render
               MAX_LEN ${PELMORA_DEEP_JSON_MAX_LEN} SEED_DIRS ${PELMORA_DEEP_JSON_SEEDS})
