/*
 * Stores segments in node space and at each draw moves their end points to world space and tints
 * them with the state's colour and opacity.
 */
#include "engine/render/draw_node.h"

#include <cmath>

namespace engine {

DrawNode* DrawNode::create() { return engine::create<DrawNode>(); }

void DrawNode::drawLine(Vec2 from, Vec2 to, float width, const Color4B& color) {
  if (width > 0) segments_.push_back({from, to, width, color});
}

// Product of two 0..255 values, rounded: 255 leaves the other unchanged, 128 with 128 gives 64.
static uint8_t times(uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); }

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
  // A uniform scale of 2 has determinant 4, so a width of 3 becomes 6.
  const AffineTransform& m = state.toWorld;
  // Widths scale with the node (by the area factor, exact for uniform scales).
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  const uint8_t opacity = uint8_t(std::lround(std::clamp(state.opacity, 0.0f, 1.0f) * 255));
  for (const Segment& s : segments_) {
    const Color4B c{times(s.color.r, state.color.r), times(s.color.g, state.color.g), times(s.color.b, state.color.b),
                    times(s.color.a, opacity)};
    if (c.a > 0) renderer.drawLine(m.apply(s.from), m.apply(s.to), s.width * scale, c);
  }
}

}  // namespace engine
