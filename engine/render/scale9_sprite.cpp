#include "engine/render/scale9_sprite.h"

#include <algorithm>

#include "engine/render/detail/textured_quad.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return createWithSpriteFrame(SpriteFrame::create(file)); }

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) { return engine::create<Scale9Sprite>(frame); }

bool Scale9Sprite::init(SpriteFrame* frame) {
  if (!frame) return false;
  frame_ = frame;
  setAnchorPoint({0.5f, 0.5f});
  setCapInsets({});
  setContentSize(frame->getOriginalSize());
  return true;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
  const Size full = frame_->getOriginalSize();
  if (insets.size.width <= 0 || insets.size.height <= 0) {
    insets_ = Rect(full.width / 3, full.height / 3, full.width / 3, full.height / 3);
    return;
  }
  // Keep the centre inside the frame.
  const float x = std::clamp(insets.minX(), 0.0f, full.width), y = std::clamp(insets.minY(), 0.0f, full.height);
  insets_ = Rect(x, y, std::min(insets.size.width, full.width - x), std::min(insets.size.height, full.height - y));
}

// Cuts one axis into three spans: the two caps keep their length unless the
// whole is shorter than both, when they share it in proportion.
static void spans(float total, float capLow, float capHigh, float out[4]) {
  const float caps = capLow + capHigh;
  const float shrink = caps > total && caps > 0 ? total / caps : 1;
  out[0] = 0;
  out[1] = capLow * shrink;
  out[2] = total - capHigh * shrink;
  out[3] = total;
}

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
  const Rect& frameRect = frame_->getRect();
  const Size size = getContentSize();
  const float fw = frameRect.size.width, fh = frameRect.size.height;
  // Source cuts in texture pixels (x rightward, y downward from the frame's top).
  const float sx[4] = {0, insets_.minX(), insets_.maxX(), fw};
  const float sy[4] = {0, insets_.minY(), insets_.maxY(), fh};
  // Target cuts in node space; the top source row is the top target row.
  float tx[4], ty[4];
  spans(size.width, sx[1], fw - sx[2], tx);
  spans(size.height, fh - sy[2], sy[1], ty);  // ty runs upward from the bottom cap
  for (int row = 0; row < 3; ++row) {      // row 0 = top of the image
    for (int col = 0; col < 3; ++col) {
      const Rect source(frameRect.minX() + sx[col], frameRect.minY() + sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
      const int up = 2 - row;  // the image's top row is the node's highest span
      const Rect target(tx[col], ty[up], tx[col + 1] - tx[col], ty[up + 1] - ty[up]);
      if (source.size.width > 0 && source.size.height > 0) {
        drawTexturedQuad(renderer, state, frame_->getTexture(), target, source);
      }
    }
  }
}

}  // namespace engine
