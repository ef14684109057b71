/*
 * Converts between encoded image files and packed RGBA8 pixels in memory. Decoding first reads the
 * claimed size from the PNG or JPEG header, so an oversized image is refused before SDL2_image
 * decodes it, and the header also picks the decoder. Saving encodes the PNG into a string first
 * and hands it to writeWholeFile only when complete, so a failed encoding never touches the target
 * file.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/files/whole_write.h"
#include "text/log.h"

namespace engine {

namespace {

// What an image's header claims: the SDL2_image type that reads it, and its size.
struct ImageHeader {
  const char* type;
  int width, height;
};

// Reading past the end gives 0, so the helpers built on this need no bounds checks. The cast stops
// bytes from 0x80 up turning negative where char is signed.
unsigned byteAt(const std::string& bytes, size_t i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0; }
unsigned bigEndian16(const std::string& bytes, size_t i) { return byteAt(bytes, i) << 8 | byteAt(bytes, i + 1); }
uint32_t bigEndian32(const std::string& bytes, size_t i) {
  return uint32_t(bigEndian16(bytes, i)) << 16 | bigEndian16(bytes, i + 2);
}

// A PNG's size: the first chunk, IHDR, begins with it.
std::optional<ImageHeader> pngHeader(const std::string& bytes) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // The signature takes 8 bytes and the chunk length 4, which puts the type at 12, the width at 16
  // and the height at 20, ending at 24.
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  const uint32_t width = bigEndian32(bytes, 16), height = bigEndian32(bytes, 20);
  // Without the clamp, a side above the int range could turn negative and pass the kMaxImageSide
  // check.
  const uint32_t clamp = uint32_t(std::numeric_limits<int>::max());
  return ImageHeader{"PNG", int(std::min(width, clamp)), int(std::min(height, clamp))};
}

// A JPEG's size: in its first start-of-frame segment, after any others.
std::optional<ImageHeader> jpegHeader(const std::string& bytes) {
  if (byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return std::nullopt;
  // Each pass needs a two-byte marker and a two-byte length, and moves `at` forward, so the loop
  // ends on any input.
  for (size_t at = 2; at + 4 <= bytes.size();) {
    if (byteAt(bytes, at) != 0xFF) return std::nullopt;
    const unsigned marker = byteAt(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // segments without a length
      at += 2;
      continue;
    }
    // C4, C8 and CC lie within the range but do not start a frame, so they are skipped by their
    // length like other segments.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // After marker and length comes one precision byte, then the height at +5 and the width at
      // +7, so the fields end at +9.
      if (at + 9 > bytes.size()) return std::nullopt;
      return ImageHeader{"JPG", int(bigEndian16(bytes, at + 7)), int(bigEndian16(bytes, at + 5))};
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end, or the image data, before any frame
    // The length counts its own two bytes but not the marker: a length of 16 moves on by 18.
    at += 2 + bigEndian16(bytes, at + 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Image> decodeImage(const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Image> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty image data");
  std::optional<ImageHeader> header = pngHeader(bytes);
  if (!header) header = jpegHeader(bytes);
  if (!header) return fail("not a PNG or JPEG image, or its header is cut short");
  if (header->width > kMaxImageSide || header->height > kMaxImageSide)
    return fail("the image claims " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                " pixels; at most " + std::to_string(kMaxImageSide) + " a side are shown");
  // The stream reads straight from `bytes` without copying, so the string must stay unchanged
  // until decoding is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 makes SDL2_image close the stream, whether or not decoding succeeds.
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, header->type) : nullptr;
  if (!loaded) return fail(std::string("cannot decode image: ") + IMG_GetError());
  // RGBA32 means the byte order R, G, B, A in memory on any machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(std::string("cannot convert image: ") + SDL_GetError());

  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because the surface's pitch may be larger than its width times 4.
    std::memcpy(&image.rgba[size_t(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

// Gives each clear pixel the average colour of its neighbours that are not clear, up to eight of
// them, and leaves its alpha at 0. This matters where scaling mixes adjacent texels, as the hidden
// colour would otherwise tint the edges. A clear pixel with no such neighbour keeps its colour.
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
      // Adding n / 2 rounds to the nearest value: 101 and 102 sum to 203, and (203 + 1) / 2 gives
      // 102.
      if (n > 0)
        for (int k = 0; k < 3; ++k) p[k] = uint8_t((sum[k] + n / 2) / n);
    }
}

namespace {

// An SDL stream that appends what is written to a string, so an image can be
// encoded in memory and written to its file whole.
struct GrowingBytes {
  // The stream keeps only a pointer to `bytes`, so the string must outlive it. Closing frees the
  // stream and leaves the string to the caller.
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
      // SDL expects the number of items written, not bytes.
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
  // The surface borrows the caller's pixels, so rows must be packed, and freeing it leaves them
  // alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail(SDL_GetError());
  std::string png;
  SDL_RWops* out = GrowingBytes::open(png);
  // A null stream skips the encoder; otherwise the 1 hands it the closing of the stream.
  const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) return fail(std::string("cannot encode the image: ") + IMG_GetError());
  const WriteResult written = writeWholeFile(path, png);
  if (!written.ok) {
    // This error is passed on as writeWholeFile worded it, without the prefix that `fail` adds.
    logLine("render", "savePng: " + written.error);
    if (error) *error = written.error;
  }
  return written.ok;
}

}  // namespace engine
