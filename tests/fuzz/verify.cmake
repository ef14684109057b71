# Only the clang fuzz build has the fuzzers target; the plain build also reads this folder.
if(PELMORA_FUZZ)
  pelmora_fuzzer(verify SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/verify_fuzz.cpp LIBS pelmora_levels)
endif()
