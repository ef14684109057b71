#include "engine/render/detail/sdl_texture.h"

#include <SDL.h>

#include <utility>

#include "engine/render/sdl_renderer.h"

namespace engine {

static uint64_t nextTextureSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

SdlTexture::SdlTexture(SdlRenderer* owner, SDL_Texture* handle, SharedPixels pixels, int width, int height,
                       std::optional<PixelBox> ink)
    : pixels(std::move(pixels)), ink(ink), width(width), height(height), serial(nextTextureSerial()), owner_(owner),
      handle_(handle) {}

SdlTexture::~SdlTexture() {
  // A renderer destroys its textures with itself; only a live one needs it here.
  if (owner_) {
    owner_->forget(this);
    if (handle_) SDL_DestroyTexture(handle_);
  }
}

}  // namespace engine
