// A sprite frame is a rectangle of a texture; the cache names frames so a
// sprite can be made from a name. Nothing fills the cache by default, and a
// missing name simply answers null.
#pragma once

#include <map>
#include <string>

#include "engine/renderer.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // `rect` in texture pixels, origin at the image's top-left; it must lie
  // inside the texture, or the frame is not made.
  static SpriteFrame* create(Texture* texture, const Rect& rect);
  // A rectangle of an image file (through the texture cache); null when the
  // image is missing.
  static SpriteFrame* create(const std::string& imageName, const Rect& rect);
  // The whole image.
  static SpriteFrame* create(const std::string& imageName);
  bool init(Texture* texture, const Rect& rect);

  Texture* getTexture() const { return texture_.get(); }
  const Rect& getRect() const { return rect_; }
  Size getOriginalSize() const { return rect_.size; }

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& shared();
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);  // replaces a frame of that name
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;   // null when absent
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();

 private:
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
