/*
 * Finds textures by name in one map, and makes and keeps those it lacks. An image goes from file
 * bytes through decode to addDecoded, while raw pixels enter by addPixels; both paths meet in
 * keep, which stores the texture and, if a renderer is set, uploads it at once.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/detail/pixel_texture.h"
#include "engine/render/detail/resource_bytes.h"
#include "text/log.h"

namespace engine {

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::addImage(const std::string& name) {
  if (Texture* known = textureForKey(name)) return known;
  const std::optional<std::string> bytes = readResource(name);
  if (!bytes) {
    logLine("render", "File not found: " + name);
    return nullptr;
  }
  std::optional<Image> image = decode(name, *bytes);
  return image ? addDecoded(name, std::move(*image)) : nullptr;
}

std::optional<Image> TextureCache::decode(const std::string& name, const std::string& bytes) {
  std::string error;
  std::optional<Image> image = decodeImage(bytes, &error);
  if (!image) {
    logLine("render", name + ": " + error);
    return std::nullopt;
  }
  bleedIntoTransparent(*image);
  return image;
}

// Does not look for an earlier texture: one already under this name is replaced in the map.
Texture* TextureCache::addDecoded(const std::string& name, Image image) {
  return keep(name, PixelTexture::create(std::move(image.rgba), image.width, image.height));
}

Texture* TextureCache::addPixels(const std::string& key, const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return nullptr;
  // Copies width * height * 4 bytes, so 2 by 3 pixels take 24; the caller keeps its buffer.
  return keep(key, PixelTexture::create(std::vector<uint8_t>(rgba, rgba + size_t(width) * size_t(height) * 4), width, height));
}

Texture* TextureCache::keep(const std::string& key, Texture* texture) {
  if (!texture) return nullptr;
  textures_[key] = texture;
  if (renderer_) textureFor(*renderer_, texture);  // upload now
  return texture;
}

size_t TextureCache::removeUnused() {
  // A count of 1 is the map's own reference, so no one else holds the texture.
  return std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::uploadAll() {
  if (!renderer_) return;
  for (const auto& [key, texture] : textures_) textureFor(*renderer_, texture.get());
}

Texture* TextureCache::textureForKey(const std::string& name) const {
  const auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine
