#include "engine/render/detail/rect_raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/detail/sdl_blend.h"
#include "text/log.h"

namespace engine {

namespace {

using namespace sdl_blend;

uint8_t* pixelAt(const PixelBuffer& target, int x, int y) {
  return target.pixels + size_t(y) * size_t(target.pitch) + 4 * size_t(x);
}

// `op` over `n` pixels from `d` on, two at a time; an odd last pixel goes
// through a two-pixel scratch copy.
template <class Op>
void fillRow(uint8_t* d, int n, Op op) {
  for (; n >= 2; n -= 2, d += 8) store(d, op(load(d)));
  if (n == 0) return;
  uint8_t last[8] = {};
  std::memcpy(last, d, 4);
  store(last, op(load(last)));
  std::memcpy(d, last, 4);
}

template <class Op>
void fillBox(const PixelBuffer& target, PixelBox box, Op op) {
  for (int y = box.y0; y < box.y1; ++y) fillRow(pixelAt(target, box.x0, y), box.x1 - box.x0, op);
}

// Every pixel of `box` set to `color`: the first row word by word, the
// others copied from it.
void fillSolid(const PixelBuffer& target, PixelBox box, SDL_Color color) {
  const uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
  uint8_t* first = pixelAt(target, box.x0, box.y0);
  const size_t rowBytes = 4 * size_t(box.x1 - box.x0);
  for (size_t i = 0; i < rowBytes; i += 4) std::memcpy(first + i, rgba, 4);
  for (int y = box.y0 + 1; y < box.y1; ++y) std::memcpy(pixelAt(target, box.x0, y), first, rowBytes);
}

// Texels `s` over pixels `d`, as `op` blends them. Clear texels change
// nothing and, when `copiesOpaque`, opaque ones are copied: most texels of
// most images are one or the other.
template <class Op>
[[gnu::always_inline]] inline void blendPair(uint8_t* d, const uint8_t* s, bool copiesOpaque, Op op) {
  if ((s[3] | s[7]) == 0) return;
  if (copiesOpaque && (s[3] & s[7]) == 255) return void(std::memcpy(d, s, 8));
  store(d, op(load(d), load(s)));
}

// Four clear texels in a row, as between the letters of a text, are passed
// over with one test.
template <class Op>
void blendRow(uint8_t* d, const uint8_t* s, int n, bool copiesOpaque, Op op) {
  for (; n >= 4; n -= 4, d += 16, s += 16) {
    if ((s[3] | s[7] | s[11] | s[15]) == 0) continue;
    blendPair(d, s, copiesOpaque, op);
    blendPair(d + 8, s + 8, copiesOpaque, op);
  }
  for (; n >= 2; n -= 2, d += 8, s += 8) blendPair(d, s, copiesOpaque, op);
  if (n == 0) return;
  uint8_t last[8] = {}, texel[8] = {};
  std::memcpy(last, d, 4);
  std::memcpy(texel, s, 4);
  blendPair(last, texel, copiesOpaque, op);
  std::memcpy(d, last, 4);
}

// Pixel columns [pixel, pixel + length) of a box, sampling consecutive texels
// from `texel` on: an image at its own size or smaller is a few long runs.
struct ColumnRun {
  size_t pixel, texel, length;
};

void findColumnRuns(const RectQuad& q, PixelBox box, std::vector<ColumnRun>& runs) {
  runs.clear();
  for (int x = box.x0; x < box.x1; ++x) {
    const size_t pixel = size_t(x - box.x0), texel = size_t(texelAt(x - q.x0, q.x1 - q.x0, q.u0, q.u1));
    if (!runs.empty() && runs.back().texel + runs.back().length == texel) {
      ++runs.back().length;
    } else {
      runs.push_back({pixel, texel, 1});
    }
  }
}

// The texels of an image row that a row of pixels samples, one a pixel. A
// shrunk image is runs of one texel: those are copied as one word each
// rather than through a call to memcpy.
void gather(uint8_t* out, const uint8_t* row, const std::vector<ColumnRun>& runs) {
  for (const ColumnRun& r : runs) {
    if (r.length == 1) {
      std::memcpy(out + 4 * r.pixel, row + 4 * r.texel, 4);
    } else {
      std::memcpy(out + 4 * r.pixel, row + 4 * r.texel, 4 * r.length);
    }
  }
}

// The image's texels blended into `box` by `op`; `copiesOpaque` as for blendPair.
// Each image row is gathered once for all the pixel rows that sample it.
template <class Op>
void copyBox(const PixelBuffer& target, PixelBox box, const RectQuad& q, const TexelImage& image, bool copiesOpaque,
             Op op) {
  static thread_local std::vector<ColumnRun> runs;
  static thread_local std::vector<uint8_t> texelsBuffer;
  findColumnRuns(q, box, runs);
  const size_t n = size_t(box.x1 - box.x0), rowBytes = 4 * size_t(image.width);
  texelsBuffer.resize(4 * n);
  uint8_t* texels = texelsBuffer.data();
  int gathered = -1;
  bool opaque = false;
  for (int y = box.y0; y < box.y1; ++y) {
    const int v = texelAt(y - q.y0, q.y1 - q.y0, q.v0, q.v1);
    if (v != gathered) {
      gather(texels, image.pixels + size_t(v) * rowBytes, runs);
      opaque = allOpaque(texels, n);
      gathered = v;
    }
    uint8_t* d = pixelAt(target, box.x0, y);
    if (copiesOpaque && opaque) {
      std::memcpy(d, texels, 4 * n);
    } else {
      blendRow(d, texels, int(n), copiesOpaque, op);
    }
  }
}

template <bool kTinted>
void copy(const PixelBuffer& target, PixelBox box, const RectQuad& q, const TexelImage& image, BlendMode blend) {
  const Lanes tint = spread(q.color);
  if (blend == BlendMode::Additive) return copyBox(target, box, q, image, false, TexelAdd<kTinted>{tint});
  copyBox(target, box, q, image, !kTinted, TexelBlend<kTinted>{tint});
}

// The part of `box` whose pixels sample texels inside `ink`. Texel
// coordinates only grow (or, mirrored, only shrink) along a row or column,
// so the part is one box.
PixelBox samplingInk(PixelBox box, const RectQuad& q, PixelBox ink) {
  auto inColumns = [&](int x) {
    const int u = texelAt(x - q.x0, q.x1 - q.x0, q.u0, q.u1);
    return u >= ink.x0 && u < ink.x1;
  };
  auto inRows = [&](int y) {
    const int v = texelAt(y - q.y0, q.y1 - q.y0, q.v0, q.v1);
    return v >= ink.y0 && v < ink.y1;
  };
  while (box.x0 < box.x1 && !inColumns(box.x0)) ++box.x0;
  while (box.x1 > box.x0 && !inColumns(box.x1 - 1)) --box.x1;
  while (box.y0 < box.y1 && !inRows(box.y0)) ++box.y0;
  while (box.y1 > box.y0 && !inRows(box.y1 - 1)) --box.y1;
  return box;
}

bool onImage(const RectQuad& q, const TexelImage& image) {
  return image.pixels && std::min(q.u0, q.u1) >= 0 && std::max(q.u0, q.u1) < image.width &&
         std::min(q.v0, q.v1) >= 0 && std::max(q.v0, q.v1) < image.height;
}

void fill(const PixelBuffer& target, PixelBox box, SDL_Color c, BlendMode blend) {
  if (c.a == 0) return;
  if (blend == BlendMode::Additive) return fillBox(target, box, FillAdd(c));
  if (c.a == 255) return fillSolid(target, box, c);
  fillBox(target, box, FillBlend(c));
}

}  // namespace

bool allOpaque(const uint8_t* pixels, size_t n) {
  // Byte by byte, the AND of all pixels: its alpha is 255 only if every alpha is.
  using Words = uint32_t __attribute__((vector_size(16)));
  Words all = ~Words{};
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    Words w;
    std::memcpy(&w, pixels + 4 * i, sizeof w);
    all &= w;
  }
  uint32_t word = all[0] & all[1] & all[2] & all[3];
  for (; i < n; ++i) {
    uint32_t w;
    std::memcpy(&w, pixels + 4 * i, sizeof w);
    word &= w;
  }
  uint8_t bytes[4];
  std::memcpy(bytes, &word, sizeof bytes);
  return bytes[3] == 255;
}

void clearPixels(const PixelBuffer& target, SDL_Color color) {
  fillSolid(target, {0, 0, target.width, target.height}, color);
}

void drawRectQuad(const PixelBuffer& target, const RectQuad& quad, const TexelImage* image, BlendMode blend,
                  PixelBox clip) {
  const PixelBox box = intersection(intersection(clip, {quad.x0, quad.y0, quad.x1, quad.y1}),
                                    {0, 0, target.width, target.height});
  if (box.empty()) return;
  if (!image) return fill(target, box, quad.color, blend);
  if (!onImage(quad, *image)) return logLine("render", "drawRectQuad: texels off the image, nothing drawn");
  if (quad.color.a == 0) return;
  const PixelBox inked = image->ink ? samplingInk(box, quad, *image->ink) : box;
  if (inked.empty()) return;
  const SDL_Color c = quad.color;
  if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) return copy<false>(target, inked, quad, *image, blend);
  copy<true>(target, inked, quad, *image, blend);
}

}  // namespace engine
