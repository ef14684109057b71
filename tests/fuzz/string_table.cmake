# Only the clang fuzz build has the fuzzers target; the plain build also reads this folder.
if(PELMORA_FUZZ)
  pelmora_fuzzer(string_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/string_table.cpp LIBS pelmora_text)
endif()
