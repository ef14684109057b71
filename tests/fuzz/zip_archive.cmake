# Only the clang fuzz build has the fuzzers target; the plain build also reads this folder.
if(PELMORA_FUZZ)
  pelmora_fuzzer(zip_archive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/zip_archive.cpp LIBS pelmora_engine_files)
endif()
