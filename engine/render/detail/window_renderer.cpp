#include "engine/render/detail/window_renderer.h"

#include <SDL.h>

#include "engine/render/capture.h"
#include "engine/render/detail/rect_raster.h"
#include "engine/render/detail/sdl_texture.h"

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

bool WindowRenderer::keepLastFrame() { return !hasPendingCapture(); }

// Software GL spends most of a frame filling pixels, and a blend reads each
// one first: opaque draws (the backgrounds, the board) skip it.
void WindowRenderer::drawVertices(const SdlTexture* texture, const std::vector<SDL_Vertex>& vertices,
                                  BlendMode blend) {
  bool opaque = !texture || texture->opaque.value_or(false);
  for (size_t i = 0; opaque && i < vertices.size(); ++i) opaque = vertices[i].color.a == 255;
  drawGeometry(texture, vertices.data(), int(vertices.size()), blend, opaque);
}

// The window's renderer keeps its own copy of the pixels, so none is kept
// here; whether they are all opaque is found once, now.
Texture* WindowRenderer::makeTexture(const uint8_t* rgba, const SharedPixels&, int width, int height,
                                     std::optional<PixelBox>) {
  SDL_Texture* handle = makeHandle(rgba, width, height);
  if (!handle) return nullptr;
  auto* texture = static_cast<SdlTexture*>(adopt(handle, nullptr, width, height, {}));
  texture->opaque = allOpaque(rgba, size_t(width) * size_t(height));
  return texture;
}

}  // namespace engine
