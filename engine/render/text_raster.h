// TrueType text to pixels with SDL2_ttf: size, colour, outline, wrapping at a
// width (also between Chinese characters), and alignment within a box.
// Line breaking is ours so the outline and the text always wrap alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
  std::string font;  // file name, read through the file service
  float size = 12;   // points; one point is one pixel of the bitmap
  Color3B color = kWhite;
  Color4B outlineColor{0, 0, 0, 255};
  int outlineWidth = 0;  // 0: no outline
  Size dimensions;       // width > 0 wraps at that width; height > 0 fixes the box height
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
};

struct TextBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top first; empty when the box is empty
  PixelBox ink{0, 0, 0, 0};   // holds every pixel that is not clear
};

// nullopt with the reason in `error` when the font is missing or unusable.
std::optional<TextBitmap> rasterizeText(const std::string& utf8, const TextStyle& style, std::string* error = nullptr);

// Greedy line breaking: at '\n', at spaces, and around CJK characters, so that
// each line measures at most `width` (a single over-long word is cut between
// characters). width <= 0 breaks only at '\n'. Trailing spaces are dropped.
std::vector<std::string> wrapLines(std::string_view utf8, float width,
                                   const std::function<float(std::string_view)>& measure);

// Frees every opened font (tests, shutdown).
void closeAllFonts();

}  // namespace engine
