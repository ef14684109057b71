// The SDL back end drawing into a window: every draw goes to the window's
// SDL_Renderer, whatever kind it is, and a finished frame is shown.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/sdl_renderer.h"

namespace engine {

class WindowRenderer final : public SdlRenderer {
 public:
  // Takes ownership of `renderer`; null for a null one.
  static std::unique_ptr<WindowRenderer> create(SDL_Renderer* renderer);

 private:
  explicit WindowRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer) {}
  void clearFrame(Color4B clear) override;
  void showFrame() override;
  void drawVertices(const SdlTexture* texture, const std::vector<SDL_Vertex>& vertices, BlendMode blend) override;
  Texture* makeTexture(const uint8_t* rgba, const SharedPixels& shared, int width, int height,
                       std::optional<PixelBox> ink) override;
};

}  // namespace engine
