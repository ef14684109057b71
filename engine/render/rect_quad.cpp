#include "engine/render/rect_quad.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

namespace {

// Beyond this SDL's own integer arithmetic is no longer ours to predict.
constexpr float kMaxCoordinate = 1 << 22;

// SDL truncates a corner toward zero.
bool snapPixel(float p, int& out) {
  if (!(p > -kMaxCoordinate && p < kMaxCoordinate)) return false;  // also rejects NaN
  out = int(p);
  return true;
}

// SDL truncates a texture coordinate scaled by the texture size, in float;
// only texels on the texture are ours to draw.
bool snapTexel(float t, int size, int& out) {
  if (!(t > -1 && t < 2)) return false;  // also rejects NaN
  out = int(t * float(size));
  return out >= 0 && out <= size;
}

// Where one axis of the rectangle meets the texture: the texel at its lower
// and at its upper pixel edge, taken from the first corner seen on each edge.
struct AxisTexels {
  int at[2] = {0, 0};
  bool seen[2] = {false, false};

  bool add(bool upper, int texel) {
    if (seen[upper]) return at[upper] == texel;
    seen[upper] = true;
    at[upper] = texel;
    return true;
  }
  // SDL samples up to one texel short of the larger end, so a texture edge
  // stays on the texture; ends past it, or a zero-wide run on its far edge,
  // SDL draws its own way.
  bool settle(int size) {
    if (at[0] != at[1]) --at[at[0] < at[1] ? 1 : 0];
    return at[0] < size && at[1] < size;
  }
};

// A corner as a bit: 1 for the right edge, 2 for the bottom edge.
int cornerBit(int x, int y, int x1, int y1) { return (x == x1 ? 1 : 0) | (y == y1 ? 2 : 0); }

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

std::optional<RectQuad> rectQuadOf(const SDL_Vertex* six, int textureWidth, int textureHeight) {
  int x[6], y[6];
  for (int i = 0; i < 6; ++i) {
    if (!snapPixel(six[i].position.x, x[i]) || !snapPixel(six[i].position.y, y[i])) return std::nullopt;
    if (!sameColor(six[i].color, six[0].color)) return std::nullopt;
  }
  RectQuad quad{x[0], y[0], x[0], y[0], 0, 0, 0, 0, six[0].color};
  for (int i = 1; i < 6; ++i) {
    quad.x0 = std::min(quad.x0, x[i]), quad.x1 = std::max(quad.x1, x[i]);
    quad.y0 = std::min(quad.y0, y[i]), quad.y1 = std::max(quad.y1, y[i]);
  }
  if (quad.x0 == quad.x1 || quad.y0 == quad.y1) return std::nullopt;

  // Each triangle takes three corners; they share the diagonal when the
  // corners they leave out are opposite, so no pixel is drawn twice.
  unsigned missing[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    unsigned corners = 0;
    for (int i = 3 * t; i < 3 * t + 3; ++i) {
      if ((x[i] != quad.x0 && x[i] != quad.x1) || (y[i] != quad.y0 && y[i] != quad.y1)) return std::nullopt;
      corners |= 1u << cornerBit(x[i], y[i], quad.x1, quad.y1);
    }
    if (std::popcount(corners) != 3) return std::nullopt;
    missing[t] = unsigned(std::countr_zero(~corners & 15u));
  }
  if ((missing[0] ^ missing[1]) != 3) return std::nullopt;

  if (textureWidth <= 0 || textureHeight <= 0) return quad;
  AxisTexels u, v;
  for (int i = 0; i < 6; ++i) {
    int tu = 0, tv = 0;
    if (!snapTexel(six[i].tex_coord.x, textureWidth, tu) || !snapTexel(six[i].tex_coord.y, textureHeight, tv))
      return std::nullopt;
    if (!u.add(x[i] == quad.x1, tu) || !v.add(y[i] == quad.y1, tv)) return std::nullopt;
  }
  if (!u.settle(textureWidth) || !v.settle(textureHeight)) return std::nullopt;
  quad.u0 = u.at[0], quad.u1 = u.at[1], quad.v0 = v.at[0], quad.v1 = v.at[1];
  return quad;
}

int texelAt(int i, int pixels, int from, int to) {
  // (i + ½) / pixels of the way, rounded down; the numerator is negative for a mirrored run.
  const int64_t num = (2 * int64_t(i) + 1) * (to - from), den = 2 * int64_t(pixels);
  const int64_t q = num / den;
  return from + int(q - (num % den < 0 ? 1 : 0));
}

}  // namespace engine
