// Image decoding (PNG and JPEG, by SDL2_image, from bytes) and PNG writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top first
};

// The largest image side decoded, in pixels: four times the largest frame
// side of the phones the game is for, and some 64 MB of pixels at most.
inline constexpr int kMaxImageSide = 4096;

// The decoded PNG or JPEG image, or nullopt with the reason in `error`. The
// size its header claims is checked before anything is decoded: an image
// with a side over kMaxImageSide is refused, and so is every other format,
// whose size is not checked.
std::optional<Image> decodeImage(const std::string& bytes, std::string* error = nullptr);

// Gives fully transparent pixels that touch visible ones the average colour of
// those neighbours (alpha stays 0), so that filtering a scaled or rotated
// image does not pull dark fringes in from transparent black.
void bleedIntoTransparent(Image& image);

// Writes RGBA8 pixels (rows top first) as a PNG file, whole or not at all
// (engine/files/whole_write.h); false with a log line and, when asked for,
// "cannot write PATH: reason" in `error`.
bool savePng(const uint8_t* rgba, int width, int height, const std::string& path, std::string* error = nullptr);

}  // namespace engine
