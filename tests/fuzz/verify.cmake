pelmora_fuzzer(verify SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/verify_fuzz.cpp LIBS pelmora_levels)
