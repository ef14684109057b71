pelmora_fuzzer(zip_archive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/zip_archive.cpp LIBS pelmora_engine_files)
