// A texture of the SDL back end: an SDL texture, the image's pixels kept in
// memory, or both. A window's textures are SDL textures from the start; the
// memory target draws rectangles from the pixels and makes the SDL copy
// only when SDL's own triangles first need it. Made and let go of by
// SdlRenderer alone.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/renderer.h"

struct SDL_Texture;

namespace engine {

class SdlRenderer;

class SdlTexture : public Texture {
 public:
  int pixelWidth() const override { return width; }
  int pixelHeight() const override { return height; }
  bool isAlive() const { return owner_ != nullptr; }  // false once its renderer is gone

  const SharedPixels pixels;           // RGBA8 kept in memory; null for a window's
  const std::optional<PixelBox> ink;   // holds every one of `pixels` that is not clear, when known
  const int width, height;
  const uint64_t serial;               // no two textures of a run share one, so draws compare by it
  mutable std::optional<bool> opaque;  // every one of `pixels` has alpha 255; found when first asked

 private:
  friend class SdlRenderer;
  SdlTexture(SdlRenderer* owner, SDL_Texture* handle, SharedPixels pixels, int width, int height,
             std::optional<PixelBox> ink);
  ~SdlTexture() override;

  SdlRenderer* owner_;           // null once the renderer is gone
  mutable SDL_Texture* handle_;  // the SDL copy; null until made
};

}  // namespace engine
