// A node that draws an image, or a rectangle of one. Its content size is
// the image's (or the rectangle's) size and its anchor is the centre. A
// sprite with no image draws nothing and serves as a container whose
// content size the caller sets.
#pragma once

#include <string>

#include "engine/render/sprite_frame.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create();                          // no image
  static Sprite* create(const std::string& file);   // null when the image is missing
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);  // from the sprite-frame cache
  static Sprite* createWithTexture(Texture* texture);

  bool init() override;
  // Subclasses that load their image after building themselves call these.
  bool initWithFile(const std::string& file);
  bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithTexture(Texture* texture);

  // Shows another frame; the content size follows it.
  void setSpriteFrame(SpriteFrame* frame);
  // The frame being shown (texture and rectangle), or null without an image.
  SpriteFrame* getSpriteFrame() const;
  // A rectangle of the current texture (pixels, top-left origin); the content size follows.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return textureRect_; }
  Texture* getTexture() const { return texture_.get(); }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Sprite"; }

 private:
  RefPtr<Texture> texture_;
  Rect textureRect_;
  mutable RefPtr<SpriteFrame> frame_;  // made on demand for getSpriteFrame
};

}  // namespace engine
