/*
 * Turns text into a pixel picture and draws it as a single textured quad. A text or style that
 * differs from the current one goes through rasterize(), which redraws the picture at once and
 * takes the content size from it; draw() then only lays the finished texture over that size. The
 * setters ignore a failed redraw.
 */
#include "engine/render/label.h"

#include "engine/render/detail/pixel_texture.h"
#include "engine/render/detail/textured_quad.h"
#include "text/log.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
  return engine::create<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlign hAlign, TextVAlign vAlign) {
  setAnchorPoint({0.5f, 0.5f});
  text_ = text;
  style_.font = fontFile;
  style_.size = fontSize;
  style_.dimensions = dimensions;
  style_.hAlign = hAlign;
  style_.vAlign = vAlign;
  return rasterize();
}

bool Label::rasterize() {
  std::string error;
  std::optional<TextBitmap> bitmap = rasterizeText(text_, style_, &error);
  if (!bitmap) {
    logLine("render", "label: " + error);
    return false;
  }
  // Reached only with a bitmap in hand, so a failed redraw leaves the old size and the old texture
  // together as a matching pair.
  setContentSize({float(bitmap->width), float(bitmap->height)});
  texture_ = bitmap->rgba.empty()
                 ? nullptr
                 : PixelTexture::create(std::move(bitmap->rgba), bitmap->width, bitmap->height, bitmap->ink);
  return true;
}

void Label::restyle(const TextStyle& next) {
  // A style field that affects the pixels must take part in this comparison, or a change to it
  // alone would be dropped without a redraw.
  const bool same = next.font == style_.font && next.size == style_.size && next.color == style_.color &&
                    next.outlineColor == style_.outlineColor && next.outlineWidth == style_.outlineWidth &&
                    next.dimensions == style_.dimensions && next.hAlign == style_.hAlign && next.vAlign == style_.vAlign;
  if (same) return;
  style_ = next;
  rasterize();
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  rasterize();
}

void Label::setTextColor(const Color4B& color) {
  TextStyle next = style_;
  // Alpha is dropped here: {10, 20, 30, 128} is kept as 10, 20, 30, and getTextColor() reports it
  // with 255.
  next.color = {color.r, color.g, color.b};
  restyle(next);
}

void Label::enableOutline(const Color4B& color, int width) {
  TextStyle next = style_;
  next.outlineColor = color;
  next.outlineWidth = width;
  restyle(next);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (!texture_) return;
  const Size size = getContentSize();
  drawTexturedQuad(renderer, state, texture_.get(), Rect(0, 0, size.width, size.height),
                   Rect(0, 0, float(texture_->pixelWidth()), float(texture_->pixelHeight())));
}

}  // namespace engine
