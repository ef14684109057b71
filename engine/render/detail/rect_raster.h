// Draws the rectangles of rect_quad.h into RGBA8 memory with the arithmetic
// of SDL's software renderer, so a frame comes out as SDL would draw it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/detail/rect_quad.h"
#include "engine/renderer.h"

namespace engine {

// RGBA8 pixels, rows top first, `pitch` bytes apart.
struct PixelBuffer {
  uint8_t* pixels;
  int width, height, pitch;
};

// An image to sample: RGBA8, rows top first, packed.
struct TexelImage {
  const uint8_t* pixels;
  int width, height;
  // A box holding every texel that is not clear, when known: the pixels
  // that sample only clear texels are skipped, as they change nothing.
  std::optional<PixelBox> ink = std::nullopt;
};

// Whether every one of `count` RGBA8 pixels has alpha 255.
bool allOpaque(const uint8_t* pixels, size_t count);

// Sets every pixel of `target` to `color`, alpha too, as SDL_RenderClear does.
void clearPixels(const PixelBuffer& target, SDL_Color color);

// Draws `quad` into `target` inside `clip`: `image` tinted by the quad's
// colour, or the plain colour when `image` is null. Texels off the image
// (rectQuadOf never gives them) draw nothing and are logged.
void drawRectQuad(const PixelBuffer& target, const RectQuad& quad, const TexelImage* image, BlendMode blend,
                  PixelBox clip);

}  // namespace engine
