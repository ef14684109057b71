pelmora_fuzzer(font_face SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/font_face_fuzz.cpp LIBS pelmora_font_face)
