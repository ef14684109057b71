pelmora_fuzzer(board_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/board_text_fuzz.cpp LIBS pelmora_core)
