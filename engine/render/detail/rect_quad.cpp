#include "engine/render/detail/rect_quad.h"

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

// The six corners as SDL snaps them, and the box around them, in one colour.
bool snapCorners(const SDL_Vertex* six, int x[6], int y[6], RectQuad& quad) {
  for (int i = 0; i < 6; ++i) {
    if (!snapPixel(six[i].position.x, x[i]) || !snapPixel(six[i].position.y, y[i])) return false;
    if (!sameColor(six[i].color, six[0].color)) return false;
  }
  quad = {*std::min_element(x, x + 6), *std::min_element(y, y + 6), *std::max_element(x, x + 6),
          *std::max_element(y, y + 6), 0, 0, 0, 0, six[0].color};
  return quad.x0 < quad.x1 && quad.y0 < quad.y1;
}

// Whether the triangles are the two halves of the box: each takes three of
// its corners, and the corners they leave out are opposite, so the halves
// share the diagonal and no pixel is drawn twice.
bool halvesOf(const RectQuad& quad, const int x[6], const int y[6]) {
  unsigned missing[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    unsigned corners = 0;
    for (int i = 3 * t; i < 3 * t + 3; ++i) {
      if ((x[i] != quad.x0 && x[i] != quad.x1) || (y[i] != quad.y0 && y[i] != quad.y1)) return false;
      corners |= 1u << cornerBit(x[i], y[i], quad.x1, quad.y1);
    }
    if (std::popcount(corners) != 3) return false;
    missing[t] = unsigned(std::countr_zero(~corners & 15u));
  }
  return (missing[0] ^ missing[1]) == 3;
}

// The texels at the box's edges, when the image runs along its axes and stays on the texture.
bool mapTexels(const SDL_Vertex* six, const int x[6], const int y[6], int width, int height, RectQuad& quad) {
  AxisTexels u, v;
  for (int i = 0; i < 6; ++i) {
    int tu = 0, tv = 0;
    if (!snapTexel(six[i].tex_coord.x, width, tu) || !snapTexel(six[i].tex_coord.y, height, tv)) return false;
    if (!u.add(x[i] == quad.x1, tu) || !v.add(y[i] == quad.y1, tv)) return false;
  }
  if (!u.settle(width) || !v.settle(height)) return false;
  quad.u0 = u.at[0], quad.u1 = u.at[1], quad.v0 = v.at[0], quad.v1 = v.at[1];
  return true;
}

}  // namespace

std::optional<RectQuad> rectQuadOf(const SDL_Vertex* six, int textureWidth, int textureHeight) {
  int x[6], y[6];
  RectQuad quad{};
  if (!snapCorners(six, x, y, quad) || !halvesOf(quad, x, y)) return std::nullopt;
  const bool textured = textureWidth > 0 && textureHeight > 0;
  if (textured && !mapTexels(six, x, y, textureWidth, textureHeight, quad)) return std::nullopt;
  return quad;
}

int texelAt(int i, int pixels, int from, int to) {
  if (pixels <= 0) return from;
  // (i + ½) / pixels of the way, rounded down; the numerator is negative for a mirrored run.
  const int64_t num = (2 * int64_t(i) + 1) * (to - from), den = 2 * int64_t(pixels);
  const int64_t q = num / den;
  return from + int(q - (num % den < 0 ? 1 : 0));
}

}  // namespace engine
