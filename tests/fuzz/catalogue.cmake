pelmora_fuzzer(catalogue SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/catalogue_fuzz.cpp LIBS pelmora_core
               MAX_LEN ${PELMORA_DEEP_JSON_MAX_LEN} SEED_DIRS ${PELMORA_DEEP_JSON_SEEDS})
