# Only the clang fuzz build has the fuzzers target; the plain build also reads this folder.
if(PELMORA_FUZZ)
  pelmora_fuzzer(board_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/board_text_fuzz.cpp LIBS pelmora_core)
endif()
