// SDL's software renderer snaps triangle corners to whole pixels and texture
// coordinates to whole texels, so two triangles that make an upright
// rectangle draw as a plain block of pixels, each sampling one texel. This
// finds such pairs and says which pixels and texels SDL uses for them, so
// the headless back end can draw them itself, much faster, to the same pixels.
#pragma once

#include <SDL_render.h>

#include <optional>

namespace engine {

// Output pixels [x0, x1) × [y0, y1) (y down), sampling texel columns u0 … u1
// and rows v0 … v1 (both ends included; a mirrored image has u0 > u1), in one
// colour that multiplies the texture.
struct RectQuad {
  int x0, y0, x1, y1;
  int u0, u1, v0, v1;
  SDL_Color color;
};

// What SDL draws for six vertices (two triangles, positions in output pixels,
// texture coordinates 0..1) on a texture of the given size (0 × 0 for plain
// colour), when that is an upright rectangle of one colour whose image runs
// along the axes; none for any other shape, for corners that differ in colour,
// and for coordinates SDL snaps some other way (off the texture, not finite).
std::optional<RectQuad> rectQuadOf(const SDL_Vertex* six, int textureWidth, int textureHeight);

// The texel SDL samples for pixel `i` of a run of `pixels` pixels mapped onto
// texels `from` … `to`: the one under the pixel's centre (`from` for no pixels).
int texelAt(int i, int pixels, int from, int to);

}  // namespace engine
