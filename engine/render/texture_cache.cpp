#include "engine/render/texture_cache.h"

#include "engine/log.h"
#include "engine/render/image.h"
#include "engine/render/resource_bytes.h"

namespace engine {

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

void TextureCache::setRenderer(Renderer* renderer) {
  if (renderer == renderer_) return;
  textures_.clear();
  renderer_ = renderer;
}

Texture* TextureCache::addImage(const std::string& name) {
  if (Texture* known = textureForKey(name)) return known;
  if (!renderer_) {
    log("render", "no renderer to make the texture of " + name);
    return nullptr;
  }
  const std::optional<std::string> bytes = readResource(name);
  if (!bytes) {
    log("render", "File not found: " + name);
    return nullptr;
  }
  std::string error;
  const std::optional<Image> image = decodeImage(*bytes, &error);
  if (!image) {
    log("render", name + ": " + error);
    return nullptr;
  }
  return addPixels(name, image->rgba.data(), image->width, image->height);
}

Texture* TextureCache::addPixels(const std::string& key, const uint8_t* rgba, int width, int height) {
  if (!renderer_) return nullptr;
  Texture* texture = renderer_->createTexture(rgba, width, height);
  if (texture) textures_[key] = texture;
  return texture;
}

Texture* TextureCache::textureForKey(const std::string& name) const {
  const auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
