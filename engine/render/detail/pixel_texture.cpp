/*
 * Keeps an image's pixels in memory and turns them into a renderer's own texture on demand.
 * textureFor sends a PixelTexture through boundTo and passes any other texture, or null, straight
 * on.
 */
#include "engine/render/detail/pixel_texture.h"

#include "engine/render/detail/sdl_texture.h"

namespace engine {

PixelTexture* PixelTexture::create(std::vector<uint8_t> rgba, int width, int height, std::optional<PixelBox> ink) {
  return engine::create<PixelTexture>(std::move(rgba), width, height, ink);
}

bool PixelTexture::init(std::vector<uint8_t> rgba, int width, int height, std::optional<PixelBox> ink) {
  // The bytes must fit the size exactly: a 2 by 2 image needs 16.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
  rgba_ = std::make_shared<const std::vector<uint8_t>>(std::move(rgba));
  width_ = width;
  height_ = height;
  ink_ = ink;
  return true;
}

Texture* PixelTexture::boundTo(Renderer& renderer) const {
  // A renderer made where a destroyed one lived must not inherit its textures.
  const auto* sdl = dynamic_cast<const SdlTexture*>(bound_.get());
  // Only one binding is remembered, so switching between two renderers uploads again each time. A
  // failed upload leaves it null and is retried on the next call.
  if (boundRenderer_ != &renderer || !bound_ || (sdl && !sdl->isAlive())) {
    bound_ = renderer.shareTexture(rgba_, width_, height_, ink_);
    boundRenderer_ = &renderer;
  }
  return bound_.get();
}

const Texture* textureFor(Renderer& renderer, const Texture* texture) {
  if (const auto* image = dynamic_cast<const PixelTexture*>(texture)) return image->boundTo(renderer);
  return texture;
}

}  // namespace engine
