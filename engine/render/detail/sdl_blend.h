// The blending arithmetic of SDL's software renderer, two RGBA8 pixels at a
// time: one channel a 16-bit lane, so the products fit and the compiler works
// on every channel at once. Each operation takes the frame's two pixels (and
// the image's two texels) and gives the frame's new two pixels. For
// rect_raster.cpp only.
#pragma once

#include <SDL_pixels.h>

#include <cstdint>
#include <cstring>

namespace engine::sdl_blend {

using Lanes = uint16_t __attribute__((vector_size(16)));

inline constexpr Lanes kAlphaLanes = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff};

inline Lanes load(const uint8_t* twoPixels) {
  using Bytes = uint8_t __attribute__((vector_size(8)));
  Bytes b;
  std::memcpy(&b, twoPixels, sizeof b);
  return __builtin_convertvector(b, Lanes);
}

inline void store(uint8_t* twoPixels, Lanes lanes) {
  using Bytes = uint8_t __attribute__((vector_size(8)));
  const Bytes b = __builtin_convertvector(lanes, Bytes);
  std::memcpy(twoPixels, &b, sizeof b);
}

inline Lanes spread(SDL_Color c) { return Lanes{c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a}; }

// x / 255, exact for every product of two bytes.
inline Lanes div255(Lanes x) { return (x + 1 + (x >> 8)) >> 8; }

inline Lanes min255(Lanes x) {
  const Lanes over = Lanes(x > 255);
  return (x & ~over) | (255 & over);
}

inline Lanes alphaOf(Lanes x) { return __builtin_shufflevector(x, x, 3, 3, 3, 3, 7, 7, 7, 7); }

inline Lanes withAlpha255(Lanes x) { return (x & ~kAlphaLanes) | (255 & kAlphaLanes); }

// Plain colour: alpha blending divides by 256; alpha 255 copies and alpha 0
// leaves the frame as it was, which the callers do themselves.
struct FillBlend {
  Lanes add;   // the colour's share, alpha's included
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
// step divided by 255 (for alpha 0 and 255 too, where this keeps or copies).
// Untinted, for a colour of (255, 255, 255, 255), which changes nothing.
template <bool kTinted>
struct Texel {
  Lanes color;  // the texel's colour, with 255 for alpha: blending keeps alpha's own rule
  Lanes alpha;
  Texel(Lanes s, Lanes tint) {
    const Lanes tinted = kTinted ? div255(s * tint) : s;
    color = withAlpha255(tinted);
    alpha = alphaOf(tinted);
  }
};

template <bool kTinted>
struct TexelBlend {
  Lanes tint;
  Lanes operator()(Lanes d, Lanes s) const {
    const Texel<kTinted> t(s, tint);
    return div255(t.color * t.alpha) + div255((255 - t.alpha) * d);
  }
};

template <bool kTinted>
struct TexelAdd {
  Lanes tint;
  Lanes operator()(Lanes d, Lanes s) const {
    const Texel<kTinted> t(s, tint);
    return min255((div255(t.color * t.alpha) & ~kAlphaLanes) + d);
  }
};

}  // namespace engine::sdl_blend
