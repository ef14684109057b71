// Writes the first face of a TrueType collection as a plain TrueType font.
//   pelmora_font_face <input .ttc or .ttf> <output .ttf>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "text/file_source.h"
#include "tools/pack/font_face.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pelmora_font_face <input .ttc or .ttf> <output .ttf>\n");
    return 1;
  }
  const std::optional<std::string> bytes = readWholeFile(argv[1]);
  if (!bytes) {
    std::fprintf(stderr, "pelmora_font_face: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string error;
  const auto font = firstFace(*bytes, error);
  if (!font) {
    std::fprintf(stderr, "pelmora_font_face: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  if (!out.write(font->data(), std::streamsize(font->size())) || !out.flush()) {
    std::fprintf(stderr, "pelmora_font_face: cannot write %s\n", argv[2]);
    out.close();
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
