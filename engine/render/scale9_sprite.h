// A nine-slice sprite: the image is cut into a 3 × 3 grid by its cap insets;
// when the node is resized the corners keep their size, the edges stretch
// along one axis and the centre along both. Without insets the middle third
// of each axis stretches. Smaller than its corners, the corners shrink
// proportionally so nothing overlaps.
#pragma once

#include <string>

#include "engine/render/sprite_frame.h"
#include "engine/scene/node.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  static Scale9Sprite* create(const std::string& file);  // null when the image is missing
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
  using Node::init;  // keeps the base overload visible
  bool init(SpriteFrame* frame);

  // The stretchable centre, in pixels of the frame (origin at its top-left).
  // A rectangle of zero size restores the default (the middle thirds).
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return insets_; }
  void setPreferredSize(const Size& size) { setContentSize(size); }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Scale9Sprite"; }

 private:
  RefPtr<SpriteFrame> frame_;
  Rect insets_;
};

}  // namespace engine
