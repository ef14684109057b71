// A TrueType text node. The text is copied; it is drawn again into a
// texture only when something that changes its pixels changes. The content
// size is the drawn text's size, or the given dimensions: a width with a
// height of 0 wraps at that width and lets the height follow the text.
// The anchor is the centre.
#pragma once

#include <string>

#include "engine/render/text_raster.h"
#include "engine/scene/node.h"

namespace engine {

class Label : public Node {
 public:
  // Null (logged) when the font cannot be read.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                              TextVAlign vAlign = TextVAlign::Top);
  using Node::init;  // keeps the base overload visible
  bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
            TextHAlign hAlign, TextVAlign vAlign);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setTextColor(const Color4B& color);
  Color4B getTextColor() const { return {style_.color.r, style_.color.g, style_.color.b, 255}; }
  void enableOutline(const Color4B& color, int width);

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Label"; }
  std::string describe() const override { return text_; }

 private:
  // Draws the text into pixels now (so the content size is right at once).
  bool rasterize();
  void restyle(const TextStyle& next);

  std::string text_;
  TextStyle style_;
  RefPtr<Texture> texture_;  // the drawn text; null for an empty box
};

}  // namespace engine
