/*
 * Pairs a texture with a rectangle checked to lie inside it, and keeps such frames by name in one
 * shared cache. The image-name factories get their texture from TextureCache first and return null
 * if that fails.
 */
#include "engine/render/sprite_frame.h"

#include "engine/render/texture_cache.h"
#include "text/log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) { return engine::create<SpriteFrame>(texture, rect); }

SpriteFrame* SpriteFrame::create(const std::string& imageName, const Rect& rect) {
  Texture* texture = TextureCache::shared().addImage(imageName);
  return texture ? create(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::create(const std::string& imageName) {
  Texture* texture = TextureCache::shared().addImage(imageName);
  if (!texture) return nullptr;
  return create(texture, Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect) {
  if (!texture) return false;
  // Edges may touch the texture's border: on a texture 64 wide, x = 48 with width 16 ends at 64
  // and passes, while width 17 is refused. Zero sizes pass too.
  if (rect.minX() < 0 || rect.minY() < 0 || rect.size.width < 0 || rect.size.height < 0 ||
      rect.maxX() > float(texture->pixelWidth()) || rect.maxY() > float(texture->pixelHeight())) {
    logLine("render", "sprite frame rectangle lies outside its texture");
    return false;
  }
  texture_ = texture;
  rect_ = rect;
  return true;
}

SpriteFrameCache& SpriteFrameCache::shared() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // A name already in use is given the new frame; a null frame is ignored and leaves the old entry
  // in place.
  if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  const auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
