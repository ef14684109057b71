// The one way the drawn nodes put a piece of a texture on screen.
#pragma once

#include "engine/renderer.h"

namespace engine {

// The vertex colour of a node drawn with `state`: its displayed colour, and
// its displayed opacity in alpha.
Color4B displayedColor(const DrawState& state);

// Draws `source` (texture pixels, origin at the image's top-left) into
// `target` (the node's own space, y up) with the node's transform and colour.
// A null texture fills `target` with plain colour.
void drawTexturedQuad(Renderer& renderer, const DrawState& state, const Texture* texture, const Rect& target,
                      const Rect& source, BlendMode blend = BlendMode::Alpha);

}  // namespace engine
