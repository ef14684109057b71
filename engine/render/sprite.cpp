/*
 * Keeps a texture and a rectangle of it, and draws that rectangle stretched over the node's
 * content size. The file, frame and texture factories each run an init that fails on a null
 * source. Changing the frame or the rectangle also resets the content size, so a custom size must
 * be set afterwards.
 */
#include "engine/render/sprite.h"

#include "engine/render/detail/textured_quad.h"
#include "engine/render/texture_cache.h"

namespace engine {

Sprite* Sprite::create() { return engine::create<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  return createWithSpriteFrame(SpriteFrameCache::shared().getSpriteFrameByName(name));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  return createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  return initWithTexture(TextureCache::shared().addImage(file));
}

bool Sprite::initWithTexture(Texture* texture) {
  if (!texture || !Sprite::init()) return false;  // not virtual: subclasses call this from their init
  texture_ = texture;
  setTextureRect(Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())));
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !Sprite::init()) return false;
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // Null keeps the current image, so a failed frame lookup does not blank the sprite.
  if (!frame) return;
  texture_ = frame->getTexture();
  frame_ = frame;
  textureRect_ = frame->getRect();
  setContentSize(textureRect_.size);
}

SpriteFrame* Sprite::getSpriteFrame() const {
  if (!texture_) return nullptr;
  // setTextureRect and initWithTexture leave frame_ alone, so a kept frame may be out of date; it
  // is reused only while its texture and rectangle both still match.
  if (!frame_ || frame_->getTexture() != texture_.get() || !(frame_->getRect() == textureRect_)) {
    // The result is null when the rectangle reaches outside the texture, since SpriteFrame::init
    // refuses it; setTextureRect itself makes no such check.
    frame_ = SpriteFrame::create(texture_.get(), textureRect_);
  }
  return frame_.get();
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect_ = rect;
  setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!texture_) return;
  const Size size = getContentSize();
  drawTexturedQuad(renderer, state, texture_.get(), Rect(0, 0, size.width, size.height), textureRect_);
}

}  // namespace engine
