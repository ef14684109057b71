// A box of whole output or texel pixels.
#pragma once

namespace engine {

// Whole pixels [x0, x1) × [y0, y1).
struct PixelBox {
  int x0, y0, x1, y1;
};

}  // namespace engine
