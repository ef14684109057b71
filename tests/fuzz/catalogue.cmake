pelmora_fuzzer(catalogue SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/catalogue_fuzz.cpp LIBS pelmora_core)
