/*
 * Moves images between encoded files and tightly packed RGBA rows, using SDL surfaces only as a
 * go-between. Decoding copies the pixels into the Image, so no surface outlives the call; saving
 * wraps the caller's pixels without copying them.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/log.h"

namespace engine {

std::optional<Image> decodeImage(const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Image> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty image data");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 has SDL_image close rw, on failure too. The stream reads straight from `bytes`, which
  // must stay put until loading is over.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) return fail(std::string("cannot decode image: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(std::string("cannot convert image: ") + SDL_GetError());

  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
  SDL_LockSurface(rgba);
  // Row by row, because a surface's pitch may be larger than its width * 4 while the Image has no
  // padding.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&image.rgba[size_t(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

void bleedIntoTransparent(Image& image) {
  const int w = image.width, h = image.height;
  if (w <= 0 || h <= 0 || image.rgba.size() != size_t(w) * size_t(h) * 4) return;
  const std::vector<uint8_t> source = image.rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.rgba[(size_t(y) * w + x) * 4];
      if (p[3] != 0) continue;
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint8_t* q = &source[(size_t(ny) * w + nx) * 4];
          // Only pixels with alpha 0 are changed and they are never averaged, so colour spreads
          // one pixel outwards and no further.
          if (q[3] == 0) continue;
          for (int k = 0; k < 3; ++k) sum[k] += q[k];
          ++n;
        }
      // Adding n / 2 rounds to nearest: 10 and 15 give (25 + 1) / 2 = 13. Without visible
      // neighbours the pixel keeps its colour.
      if (n > 0)
        for (int k = 0; k < 3; ++k) p[k] = uint8_t((sum[k] + n / 2) / n);
    }
}

bool savePng(const uint8_t* rgba, int width, int height, const std::string& path) {
  if (!rgba || width <= 0 || height <= 0 || path.empty()) {
    log("render", "savePng: nothing to write");
    return false;
  }
  // The surface borrows `rgba`; freeing it leaves the caller's pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log("render", std::string("savePng: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) log("render", "savePng: cannot write " + path + ": " + IMG_GetError());
  return ok;
}

}  // namespace engine
