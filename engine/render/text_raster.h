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

// The lines rasterizeText breaks `utf8` into for `style`; nullopt as there.
std::optional<std::vector<std::string>> textLines(const std::string& utf8, const TextStyle& style,
                                                  std::string* error = nullptr);

// The word joiner (U+2060): text on either side of it stays on one line. It
// is never drawn; string tables put it inside short Chinese words.
inline constexpr char kWordJoiner[] = "\u2060";

// Greedy line breaking: at '\n', at spaces, and around CJK characters, so that
// each line measures at most `width` (a single over-long word is cut between
// characters). As in CJK typesetting, no line starts with closing punctuation
// (。，、？！：；」』）》 …, small kana, ー) nor ends with opening punctuation
// (「『（《 …): the mark goes to the next line with its neighbour. Word
// joiners are dropped from the lines. width <= 0 breaks only at '\n'.
// Trailing spaces are dropped.
std::vector<std::string> wrapLines(std::string_view utf8, float width,
                                   const std::function<float(std::string_view)>& measure);

// Frees every opened font (tests, shutdown).
void closeAllFonts();

}  // namespace engine
