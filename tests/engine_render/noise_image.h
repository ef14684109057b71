// Random RGBA8 pixels for drawing tests; alpha 0 and 255 often too, where
// the arithmetic takes shortcuts, or only 255 for an opaque image.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine::testing {

inline std::vector<uint8_t> noise(int width, int height, unsigned seed, bool opaque = false) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  for (uint8_t& byte : rgba) byte = uint8_t(random());
  for (size_t i = 3; i < rgba.size(); i += 4) {
    if (opaque || random() % 3 == 0) rgba[i] = 255;
    if (!opaque && random() % 4 == 0) rgba[i] = 0;
  }
  return rgba;
}

}  // namespace engine::testing
