# Only the clang fuzz build has the fuzzers target; the plain build also reads this folder.
if(PELMORA_FUZZ)
  pelmora_fuzzer(catalogue SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/catalogue_fuzz.cpp LIBS pelmora_core)
endif()
