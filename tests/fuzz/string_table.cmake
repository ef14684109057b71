pelmora_fuzzer(string_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/string_table.cpp LIBS pelmora_text)
