#include "engine/render/rect_raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Two RGBA8 pixels, one channel a 16-bit lane, so the products below fit and
// the compiler can work on every channel at once.
using Lanes = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));

constexpr Lanes kAlphaLanes = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};

Lanes load(const uint8_t* twoPixels) {
  Bytes b;
  std::memcpy(&b, twoPixels, sizeof b);
  return __builtin_convertvector(b, Lanes);
}

void store(uint8_t* twoPixels, Lanes lanes) {
  const Bytes b = __builtin_convertvector(lanes, Bytes);
  std::memcpy(twoPixels, &b, sizeof b);
}

Lanes spread(SDL_Color c) { return Lanes{c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a}; }

// x / 255, exact for every product of two bytes.
Lanes div255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }

Lanes min255(Lanes x) {
  const Lanes over = Lanes(x > 255);
  return (x & ~over) | (255 & over);
}

Lanes alphaOf(Lanes x) { return __builtin_shufflevector(x, x, 3, 3, 3, 3, 7, 7, 7, 7); }

Lanes withAlpha255(Lanes x) { return (x & ~kAlphaLanes) | (255 & kAlphaLanes); }

// SDL fills plain colour with its own arithmetic: alpha blending divides by
// 256, alpha 255 copies and alpha 0 leaves the pixel as it was.
struct FillCopy {
  Lanes color;
  Lanes operator()(Lanes) const { return color; }
};

struct FillBlend {
  Lanes add;   // the colour's share, alpha included
  Lanes keep;  // 255 - alpha
  explicit FillBlend(SDL_Color c)
      : add((withAlpha255(spread(c)) * uint16_t(c.a)) >> 8), keep(Lanes{} + uint16_t(255 - c.a)) {}
  Lanes operator()(Lanes d) const { return add + ((keep * d) >> 8); }
};

struct FillAdd {
  Lanes add;  // nothing added to alpha
  explicit FillAdd(SDL_Color c) : add(div255(spread(c) * uint16_t(c.a)) & ~kAlphaLanes) {}
  Lanes operator()(Lanes d) const { return min255(add + d); }
};

// Textures: the colour and opacity multiply each texel, then it blends, each
// step divided by 255 (for alpha 0 and 255 too, where this copies or keeps).
struct Texel {
  Lanes color;  // the texel's colour, with 255 for alpha: blending keeps alpha's own rule
  Lanes alpha;
  Texel(Lanes s, Lanes tint) {
    const Lanes tinted = div255(s * tint);
    color = withAlpha255(tinted);
    alpha = alphaOf(tinted);
  }
};

struct TexelBlend {
  Lanes tint;
  Lanes operator()(Lanes d, Lanes s) const {
    const Texel t(s, tint);
    return div255(t.color * t.alpha) + div255((255 - t.alpha) * d);
  }
};

struct TexelAdd {
  Lanes tint;
  Lanes operator()(Lanes d, Lanes s) const {
    const Texel t(s, tint);
    return min255((div255(t.color * t.alpha) & ~kAlphaLanes) + d);
  }
};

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

// Texels over `n` pixels, two at a time; an odd last pixel goes through a
// two-pixel scratch copy. Clear texels change nothing and, when `copiesOpaque`,
// opaque ones are copied: most texels of most images are one or the other.
template <class Op>
[[gnu::always_inline]] inline void blendPair(uint8_t* d, const uint8_t* s, bool copiesOpaque, Op op) {
  if ((s[3] | s[7]) == 0) return;
  if (copiesOpaque && (s[3] & s[7]) == 255) return void(std::memcpy(d, s, 8));
  store(d, op(load(d), load(s)));
}

template <class Op>
void blendRow(uint8_t* d, const uint8_t* s, int n, bool copiesOpaque, Op op) {
  for (; n >= 2; n -= 2, d += 8, s += 8) blendPair(d, s, copiesOpaque, op);
  if (n == 0) return;
  uint8_t last[8] = {}, texel[8] = {};
  std::memcpy(last, d, 4);
  std::memcpy(texel, s, 4);
  blendPair(last, texel, copiesOpaque, op);
  std::memcpy(d, last, 4);
}

uint8_t* pixelAt(const PixelBuffer& target, int x, int y) {
  return target.pixels + size_t(y) * size_t(target.pitch) + 4 * size_t(x);
}

template <class Op>
void fillBox(const PixelBuffer& target, PixelBox box, Op op) {
  for (int y = box.y0; y < box.y1; ++y) fillRow(pixelAt(target, box.x0, y), box.x1 - box.x0, op);
}

// The texels of one output row, one for each of its pixels; true when all are opaque.
bool gather(uint8_t* out, const uint8_t* row, const size_t* columns, size_t n) {
  uint8_t alphas = 255;
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(out + 4 * i, row + columns[i], 4);
    alphas &= out[4 * i + 3];
  }
  return alphas == 255;
}

// `op` blends the image's texels into `box`; `copiesOpaque` as for blendRow.
template <class Op>
void copyBox(const PixelBuffer& target, PixelBox box, const RectQuad& q, const TexelImage& image, bool copiesOpaque,
             Op op) {
  // The texel column of every pixel column is worked out once for all rows,
  // and a row of texels once for the pixel rows that sample it.
  static thread_local std::vector<size_t> columnsBuffer;
  static thread_local std::vector<uint8_t> texelsBuffer;
  const size_t n = size_t(box.x1 - box.x0);
  columnsBuffer.resize(n);
  texelsBuffer.resize(4 * n);
  size_t* columns = columnsBuffer.data();
  uint8_t* texels = texelsBuffer.data();
  for (int x = box.x0; x < box.x1; ++x) columns[x - box.x0] = 4 * size_t(texelAt(x - q.x0, q.x1 - q.x0, q.u0, q.u1));
  const size_t rowBytes = 4 * size_t(image.width);
  int gathered = -1;
  bool opaque = false;
  for (int y = box.y0; y < box.y1; ++y) {
    const int v = texelAt(y - q.y0, q.y1 - q.y0, q.v0, q.v1);
    if (v != gathered) opaque = gather(texels, image.pixels + size_t(v) * rowBytes, columns, n);
    gathered = v;
    uint8_t* d = pixelAt(target, box.x0, y);
    if (copiesOpaque && opaque) {
      std::memcpy(d, texels, 4 * n);
    } else {
      blendRow(d, texels, int(n), copiesOpaque, op);
    }
  }
}

void fill(const PixelBuffer& target, PixelBox box, SDL_Color c, BlendMode blend) {
  if (c.a == 0) return;
  if (blend == BlendMode::Additive) return fillBox(target, box, FillAdd(c));
  if (c.a == 255) return fillBox(target, box, FillCopy{spread(c)});
  fillBox(target, box, FillBlend(c));
}

}  // namespace

void clearPixels(const PixelBuffer& target, SDL_Color color) {
  fillBox(target, {0, 0, target.width, target.height}, FillCopy{spread(color)});
}

void drawRectQuad(const PixelBuffer& target, const RectQuad& quad, const TexelImage* image, BlendMode blend,
                  PixelBox clip) {
  const PixelBox box{std::max({clip.x0, quad.x0, 0}), std::max({clip.y0, quad.y0, 0}),
                     std::min({clip.x1, quad.x1, target.width}), std::min({clip.y1, quad.y1, target.height})};
  if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
  if (!image) return fill(target, box, quad.color, blend);
  if (quad.color.a == 0) return;
  const Lanes tint = spread(quad.color);
  if (blend == BlendMode::Additive) return copyBox(target, box, quad, *image, false, TexelAdd{tint});
  const bool white = quad.color.r == 255 && quad.color.g == 255 && quad.color.b == 255 && quad.color.a == 255;
  copyBox(target, box, quad, *image, white, TexelBlend{tint});
}

}  // namespace engine
