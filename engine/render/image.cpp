#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/files/whole_write.h"
#include "text/log.h"

namespace engine {

std::optional<Image> decodeImage(const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Image> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty image data");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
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
          if (q[3] == 0) continue;
          for (int k = 0; k < 3; ++k) sum[k] += q[k];
          ++n;
        }
      if (n > 0)
        for (int k = 0; k < 3; ++k) p[k] = uint8_t((sum[k] + n / 2) / n);
    }
}

namespace {

// An SDL stream that appends what is written to a string, so an image can be
// encoded in memory and written to its file whole.
struct GrowingBytes {
  static SDL_RWops* open(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) { return Sint64(text(self).size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
      // Only asked where it stands: writes always go to the end.
      return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? Sint64(text(self).size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
      text(self).append(static_cast<const char*>(data), size * count);
      return count;
    };
    rw->close = [](SDL_RWops* self) {
      SDL_FreeRW(self);
      return 0;
    };
    return rw;
  }
  static std::string& text(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }
};

}  // namespace

bool savePng(const uint8_t* rgba, int width, int height, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& reason) {
    const std::string message = "cannot write " + path + ": " + reason;
    logLine("render", "savePng: " + message);
    if (error) *error = message;
    return false;
  };
  if (!rgba || width <= 0 || height <= 0 || path.empty()) return fail("nothing to write");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail(SDL_GetError());
  std::string png;
  SDL_RWops* out = GrowingBytes::open(png);
  const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) return fail(std::string("cannot encode the image: ") + IMG_GetError());
  const WriteResult written = writeWholeFile(path, png);
  if (!written.ok) {
    logLine("render", "savePng: " + written.error);
    if (error) *error = written.error;
  }
  return written.ok;
}

}  // namespace engine
