// Any bytes given as a font collection must give either an error or a font whose
// table directory points only inside the font it came with.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/pack/font_face.h"

static uint32_t word(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto font = firstFace(bytes, error);
  if (!font) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (bytes.compare(0, 4, "ttcf") != 0) {
    if (*font != bytes) std::abort();  // a single font passes through untouched
    return 0;
  }
  const size_t count = size_t(static_cast<unsigned char>((*font)[4])) << 8 | static_cast<unsigned char>((*font)[5]);
  if (font->size() < 12 + count * 16) std::abort();
  for (size_t i = 0; i < count; ++i) {
    const size_t record = 12 + i * 16;
    if (uint64_t(word(*font, record + 8)) + word(*font, record + 12) > font->size()) std::abort();
  }
  return 0;
}
