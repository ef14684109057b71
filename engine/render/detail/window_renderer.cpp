#include "engine/render/detail/window_renderer.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<WindowRenderer> WindowRenderer::create(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  return std::unique_ptr<WindowRenderer>(new WindowRenderer(renderer));
}

void WindowRenderer::clearFrame(Color4B clear) {
  SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl(), clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(sdl());
}

void WindowRenderer::showFrame() { SDL_RenderPresent(sdl()); }

void WindowRenderer::drawVertices(const SdlTexture* texture, const std::vector<SDL_Vertex>& vertices,
                                  BlendMode blend) {
  drawGeometry(texture, vertices.data(), int(vertices.size()), blend);
}

// The window's renderer keeps its own copy of the pixels, so none is kept here.
Texture* WindowRenderer::makeTexture(const uint8_t* rgba, const SharedPixels&, int width, int height,
                                     std::optional<PixelBox>) {
  SDL_Texture* handle = makeHandle(rgba, width, height);
  return handle ? adopt(handle, nullptr, width, height, {}) : nullptr;
}

}  // namespace engine
