// Textures by image name, decoded once and shared by every sprite that uses
// them. Images are read through the file service and decoded by SDL2_image.
#pragma once

#include <map>
#include <string>

#include "engine/renderer.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& shared();

  // The back end that makes textures. Changing it empties the cache, since
  // textures belong to the back end that made them.
  void setRenderer(Renderer* renderer);
  Renderer* renderer() const { return renderer_; }

  // The texture of an image file; null (logged) when the file is missing,
  // is not an image, or there is no renderer. Failures are not cached.
  Texture* addImage(const std::string& name);
  // A texture made from pixels under a key of the caller's choosing.
  Texture* addPixels(const std::string& key, const uint8_t* rgba, int width, int height);
  Texture* textureForKey(const std::string& name) const;
  void removeAll();
  size_t count() const { return textures_.size(); }

 private:
  Renderer* renderer_ = nullptr;
  std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
