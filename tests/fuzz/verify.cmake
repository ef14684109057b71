pelmora_fuzzer(verify SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/verify_fuzz.cpp LIBS pelmora_levels
               MAX_LEN ${PELMORA_DEEP_JSON_MAX_LEN} SEED_DIRS ${PELMORA_DEEP_JSON_SEEDS})
