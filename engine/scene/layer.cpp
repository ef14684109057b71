/*
 * Sets up layers that cover the design area or a given rectangle, and draws the coloured kind.
 * Colour and opacity are stored on the node at creation, but drawing takes them, with the
 * transform, from the state passed in.
 */
#include "engine/scene/layer.h"

#include "engine/scene/director.h"

namespace engine {

Layer* Layer::create() { return engine::create<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  // Read once, here; a later change of the design size does not resize the layer.
  setContentSize(Director::shared().getWinSize());
  return true;
}

LayerColor* LayerColor::create(const Color4B& color) { return engine::create<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return engine::create<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color) {
  const Size win = Director::shared().getWinSize();
  return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  // Replaces the window size that the base init has just set.
  setContentSize({width, height});
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
  // Rounds to the nearest step: 0.5 gives 128 and 1 gives 255.
  const uint8_t alpha = uint8_t(state.opacity * 255.0f + 0.5f);
  if (alpha == 0) return;
  const Size s = getContentSize();
  const Color4B c{state.color.r, state.color.g, state.color.b, alpha};
  const Vertex corner[4] = {{state.toWorld.apply({0, 0}), c, {}},
                            {state.toWorld.apply({s.width, 0}), c, {}},
                            {state.toWorld.apply({s.width, s.height}), c, {}},
                            {state.toWorld.apply({0, s.height}), c, {}}};
  // Two triangles share the diagonal from corner 0 to corner 2.
  const Vertex triangles[6] = {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]};
  renderer.drawTriangles(nullptr, triangles, 6, BlendMode::Alpha);
}

}  // namespace engine
