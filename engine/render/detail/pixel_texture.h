// An image held in memory, drawable by any back end: it is uploaded to a
// renderer the first time it is drawn there (or ahead of time), so sprites
// and labels know their size and work before a back end exists — in tests
// with a recording renderer, too.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class PixelTexture : public Texture {
 public:
  // Null for no pixels or a size that does not match them. `ink`, when
  // known, holds every pixel that is not clear.
  static PixelTexture* create(std::vector<uint8_t> rgba, int width, int height,
                              std::optional<PixelBox> ink = std::nullopt);
  bool init(std::vector<uint8_t> rgba, int width, int height, std::optional<PixelBox> ink);

  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }

  // This image as `renderer`'s own texture, made on first use; null when the
  // renderer cannot make it.
  Texture* boundTo(Renderer& renderer) const;

 private:
  SharedPixels rgba_;  // shared with the textures made from it
  int width_ = 0, height_ = 0;
  std::optional<PixelBox> ink_;
  mutable Renderer* boundRenderer_ = nullptr;
  mutable RefPtr<Texture> bound_;
};

// The texture to hand to `renderer`: a PixelTexture's upload, any other as it is.
const Texture* textureFor(Renderer& renderer, const Texture* texture);

}  // namespace engine
