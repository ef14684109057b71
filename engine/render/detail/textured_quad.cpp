/*
 * Turns a node's draw state and two rectangles into six vertices of one colour and sends them to
 * the renderer in a single drawTriangles call. An empty target, zero alpha or an image the back
 * end cannot take ends the draw early.
 */
#include "engine/render/detail/textured_quad.h"

#include <cmath>

#include "engine/render/detail/pixel_texture.h"

namespace engine {

Color4B displayedColor(const DrawState& state) {
  // The clamp keeps the product within 0 to 255, so the byte cast cannot wrap; an opacity of 0.5
  // gives 127.5, rounded to 128.
  const float a = std::clamp(state.opacity, 0.0f, 1.0f) * 255.0f;
  return {state.color.r, state.color.g, state.color.b, uint8_t(std::lround(a))};
}

void drawTexturedQuad(Renderer& renderer, const DrawState& state, const Texture* texture, const Rect& target,
                      const Rect& source, BlendMode blend) {
  if (target.size.width <= 0 || target.size.height <= 0) return;
  const Color4B c = displayedColor(state);
  if (c.a == 0) return;
  const Texture* drawn = textureFor(renderer, texture);
  if (texture && !drawn) return;  // the back end could not take the image
  const AffineTransform& m = state.toWorld;
  // Node y grows upward while texture rows grow downward: the top edge samples source.minY.
  const Vertex bl{m.apply({target.minX(), target.minY()}), c, {source.minX(), source.maxY()}};
  const Vertex br{m.apply({target.maxX(), target.minY()}), c, {source.maxX(), source.maxY()}};
  const Vertex tr{m.apply({target.maxX(), target.maxY()}), c, {source.maxX(), source.minY()}};
  const Vertex tl{m.apply({target.minX(), target.maxY()}), c, {source.minX(), source.minY()}};
  // Both triangles share the bl to tr diagonal: the first leaves out tl, the second br.
  const Vertex quad[6] = {bl, br, tr, bl, tr, tl};
  renderer.drawTriangles(drawn, quad, 6, blend);
}

}  // namespace engine
