// Textures by image name, decoded once (by SDL2_image, from bytes read
// through the file service) and shared by every sprite that uses them. They
// are held in memory and uploaded to a back end when first drawn, so no
// renderer is needed to make sprites.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/image.h"
#include "engine/renderer.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& shared();

  // Optional: textures are then uploaded to this back end as soon as they
  // are made, instead of on their first draw. Null: on first draw only.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }

  // The texture of an image file; null (logged) when the file is missing or
  // is not an image. Failures are not cached.
  Texture* addImage(const std::string& name);
  // addImage in two halves, so that the decoding can leave the main thread:
  // decode is the pixels addImage would keep for the file's bytes (read on the
  // main thread, the file service's), nullopt (logged) when they are no image,
  // on any thread; addDecoded keeps them under the image's name (main thread).
  static std::optional<Image> decode(const std::string& name, const std::string& bytes);
  Texture* addDecoded(const std::string& name, Image image);
  // A texture made from RGBA8 pixels (rows top first) under a key of the caller's choosing.
  Texture* addPixels(const std::string& key, const uint8_t* rgba, int width, int height);
  Texture* textureForKey(const std::string& name) const;
  // Uploads every image again to the renderer set, after its device was reset.
  void uploadAll();
  void removeAll() { textures_.clear(); }
  // Drops the textures nothing but the cache holds (on a low-memory notice):
  // the next addImage decodes them again. The number dropped.
  size_t removeUnused();
  size_t count() const { return textures_.size(); }

 private:
  Texture* keep(const std::string& key, Texture* texture);

  Renderer* renderer_ = nullptr;
  std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
