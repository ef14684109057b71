# Only the clang fuzz build has the fuzzers target; the plain build also reads this folder.
if(PELMORA_FUZZ)
  pelmora_fuzzer(font_face SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/font_face_fuzz.cpp LIBS pelmora_font_face)
endif()
