#include "engine/render/text_raster.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Ten units per character, whatever its byte length.
float measureChars(std::string_view s) {
  float n = 0;
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Skipping them counts
  // characters: 關 takes three bytes but adds 10 once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 10 : 0;
  return n;
}

struct WrapCase {
  std::string text;
  float width;
  std::vector<std::string> lines;
};

TEST(WrapLinesTest, BreaksAtSpacesNewlinesAndBetweenChineseCharacters) {
  const WrapCase cases[] = {
      {"", 100, {""}},
      {"hello world", 0, {"hello world"}},
      {"hello world", 110, {"hello world"}},
      {"hello world", 60, {"hello", "world"}},
      {"hello   world", 60, {"hello", "world"}},
      {"one\ntwo three", 0, {"one", "two three"}},
      {"one\n\ntwo", 100, {"one", "", "two"}},
      {"a bb ccc dddd", 50, {"a bb", "ccc", "dddd"}},
      {"abcdefgh", 30, {"abc", "def", "gh"}},           // an over-long word is cut
      {"關卡選擇頁面", 40, {"關卡選擇", "頁面"}},            // Chinese wraps between characters
      {"go 關卡選擇", 40, {"go 關", "卡選擇"}},
      {"  indented", 200, {"  indented"}},
      {"x\xE3中文", 20, {"x\xE3", "中文"}},  // a stray byte is one character and takes none of the next
      {"\xE4\xB8 中", 10, {"\xE4\xB8", "中"}},  // nor does a character cut short
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(wrapLines(c.text, c.width, measureChars), c.lines) << '"' << c.text << "\" at " << c.width;
  }
}

TEST(WrapLinesTest, NoLineIsWiderThanTheWidthUnlessOneCharacterIs) {
  const std::string text = "the quick brown fox jumps over the lazy dog 一二三四五六七八九十 supercalifragilistic";
  // At width 10 a line holds a single character. At 25 the limit is two, since three would measure
  // 30, so widths that are no multiple of ten are covered too.
  for (float width : {10.0f, 25.0f, 55.0f, 90.0f}) {
    for (const std::string& line : wrapLines(text, width, measureChars)) {
      EXPECT_LE(measureChars(line), std::max(width, 10.0f)) << line;
    }
  }
}

// Where Chinese and Japanese text may not break: before closing punctuation,
// after opening punctuation, and at a word joiner.
TEST(WrapLinesTest, KeepsPunctuationAndJoinedWordsWithTheirNeighbours) {
  const std::string nb = kWordJoiner;
  const WrapCase cases[] = {
      {"一二三四五。", 50, {"一二三四", "五。"}},            // the full stop takes its character along
      {"要放棄這一關嗎？", 70, {"要放棄這一關", "嗎？"}},
      {"完美！一步也沒浪費。", 40, {"完美！一", "步也沒浪", "費。"}},
      {"他說「好」", 30, {"他說", "「好」"}},              // an opening bracket goes down with its word
      {"「一二三四五六」", 30, {"「一二", "三四五", "六」"}},
      {"ab（cd）", 40, {"ab", "（cd）"}},
      {"不要浪" + nb + "費時間", 30, {"不要", "浪費時", "間"}},  // a joined word stays whole
      {"黃" + nb + "金" + nb + "礦車", 20, {"黃金", "礦車"}},  // too long a join is cut between characters
      {"浪" + nb + "費", 100, {"浪費"}},                    // the joiner itself is never drawn
      {"浪" + nb + "費", 0, {"浪費"}},
      {"one " + nb + "two", 40, {"one", "two"}},          // next to a space it joins nothing
      {"wait. ok", 50, {"wait.", "ok"}},                  // Latin text breaks as before
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(wrapLines(c.text, c.width, measureChars), c.lines) << '"' << c.text << "\" at " << c.width;
  }
}

TEST(WrapLinesTest, NoWidthLetsALineStartWithClosingOrEndWithOpeningPunctuation) {
  const std::string text = "他說：「礦車，裝滿了黃金！」（真的嗎？）《第一關》、『出口』。好";
  const std::string closing = "：，！」）》、』。？", opening = "「（《『";
  auto starts = [](const std::string& line, const std::string& set) {
    for (size_t i = 0; i < set.size(); i += 3)
      if (line.compare(0, 3, set, i, 3) == 0) return true;
    return false;
  };
  auto ends = [](const std::string& line, const std::string& set) {
    for (size_t i = 0; i < set.size(); i += 3)
      if (line.size() >= 3 && line.compare(line.size() - 3, 3, set, i, 3) == 0) return true;
    return false;
  };
  for (float width = 30; width <= 200; width += 10) {
    std::string joined;
    for (const std::string& line : wrapLines(text, width, measureChars)) {
      EXPECT_FALSE(starts(line, closing)) << line << " at " << width;
      EXPECT_FALSE(ends(line, opening)) << line << " at " << width;
      joined += line;
    }
    EXPECT_EQ(joined, text) << "at " << width;  // nothing lost, nothing added
  }
}

class RasterizeTextTest : public ::testing::Test {
 protected:
  // Runs after each test in this fixture, so that fonts opened by one are not carried into the
  // next.
  void TearDown() override { closeAllFonts(); }

  static TextStyle style(float size) {
    TextStyle s;
    s.font = PELMORA_TEST_FONT;
    s.size = size;
    return s;
  }

  // Columns and rows that hold any ink (alpha > 0).
  struct Ink {
    // The start values are reversed so that the first ink pixel replaces all four. If there is
    // none, maxX stays -1, which the tests use to detect an empty bitmap.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  };
  // Pixels are stored row by row with four bytes each, alpha last, so the alpha of (x, y) is at (y
  // * width + x) * 4 + 3. The bounds returned are inclusive.
  static Ink ink(const TextBitmap& b) {
    Ink k;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (b.rgba[(size_t(y) * b.width + x) * 4 + 3] > 0) {
          k.minX = std::min(k.minX, x), k.maxX = std::max(k.maxX, x);
          k.minY = std::min(k.minY, y), k.maxY = std::max(k.maxY, y);
        }
    return k;
  }
};

TEST_F(RasterizeTextTest, MissingOrBrokenFontsGiveAClearError) {
  for (const char* font : {"no/such/font.ttf", PELMORA_TEST_BAD_FONT}) {
    TextStyle s = style(20);
    s.font = font;
    std::string error;
    EXPECT_FALSE(rasterizeText("text", s, &error)) << font;
    // Both failures must put a message into error that mentions the font, not just return an empty
    // result.
    EXPECT_NE(error.find("font"), std::string::npos) << error;
  }
}

TEST_F(RasterizeTextTest, InkLiesWithinTheBoxInTheTextColour) {
  TextStyle s = style(30);
  s.color = {255, 198, 0};
  const auto bitmap = rasterizeText("Level 12 關卡", s);
  ASSERT_TRUE(bitmap);
  // Loose lower bounds, because the exact size depends on the metrics of the font.
  EXPECT_GT(bitmap->width, 60);
  EXPECT_GE(bitmap->height, 30);
  const Ink k = ink(*bitmap);
  ASSERT_GE(k.maxX, 0) << "no ink at all";
  EXPECT_GE(k.minX, 0);
  EXPECT_LT(k.maxX, bitmap->width);
  // A fully covered pixel carries exactly the text colour.
  bool solid = false;
  for (size_t i = 0; i < bitmap->rgba.size(); i += 4) {
    if (bitmap->rgba[i + 3] == 255) {
      solid = true;
      EXPECT_EQ(bitmap->rgba[i], 255);
      EXPECT_EQ(bitmap->rgba[i + 1], 198);
      EXPECT_EQ(bitmap->rgba[i + 2], 0);
    }
  }
  // Without this the colour checks in the loop could pass simply because no pixel was fully
  // opaque.
  EXPECT_TRUE(solid);
}

TEST_F(RasterizeTextTest, OutlineWidensTheTextAndIsDrawnBehindIt) {
  TextStyle plain = style(30);
  TextStyle outlined = plain;
  outlined.outlineWidth = 4;
  const auto a = rasterizeText("Hint", plain);
  const auto b = rasterizeText("Hint", outlined);
  ASSERT_TRUE(a && b);
  // An outline of 4 is added on both sides: 4 + 4 = 8 in each direction.
  EXPECT_EQ(b->width, a->width + 8);
  EXPECT_EQ(b->height, a->height + 8);
  bool black = false, white = false;
  for (size_t i = 0; i < b->rgba.size(); i += 4) {
    // Partly transparent pixels are skipped, so only solid outline and solid text count. The red
    // byte is enough to tell them apart: 0 for the black outline and 255 for the white text, both
    // being the style's defaults here.
    if (b->rgba[i + 3] < 255) continue;
    black |= b->rgba[i] == 0;
    white |= b->rgba[i] == 255;
  }
  EXPECT_TRUE(black && white);
  // The text lies 4 pixels in from the outline's corner, and its soft edges
  // blend over the outline instead of replacing it: never less opaque than
  // the text alone, and more where the outline shows through.
  bool blended = false;
  for (int y = 0; y < a->height; ++y) {
    for (int x = 0; x < a->width; ++x) {
      const uint8_t alone = a->rgba[(size_t(y) * a->width + x) * 4 + 3];
      const uint8_t over = b->rgba[(size_t(y + 4) * b->width + x + 4) * 4 + 3];
      ASSERT_GE(over, alone) << x << "," << y;
      // A soft text edge of alpha 128 over a solid outline comes out at 255, for example, so it is
      // more opaque than alone. One such pixel is enough.
      blended |= alone > 0 && over > alone;
    }
  }
  EXPECT_TRUE(blended);
}

TEST_F(RasterizeTextTest, FixedWidthWrapsAndAlignsWithinTheBox) {
  struct Case {
    TextHAlign h;
    TextVAlign v;
  };
  const std::string text = "short\nlonger line of words";
  // Each case pairs one horizontal with one vertical setting, so three runs cover all six values
  // used.
  for (const Case c : {Case{TextHAlign::Left, TextVAlign::Top}, Case{TextHAlign::Center, TextVAlign::Center},
                       Case{TextHAlign::Right, TextVAlign::Bottom}}) {
    TextStyle s = style(24);
    s.dimensions = {200, 300};
    s.hAlign = c.h;
    s.vAlign = c.v;
    const auto b = rasterizeText(text, s);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width, 200);
    EXPECT_EQ(b->height, 300);
    const Ink k = ink(*b);
    ASSERT_GE(k.maxX, 0);
    // Empty margins on the four sides. maxX and maxY are inclusive, hence the extra 1: in a box
    // 200 wide, ink ending at column 189 leaves 200 - 1 - 189 = 10.
    const int left = k.minX, right = b->width - 1 - k.maxX, top = k.minY, bottom = b->height - 1 - k.maxY;
    switch (c.h) {
      // The factor of 4 allows for the small gap a glyph may leave at its own edge, yet still
      // demands a clear lean to one side. The centred cases allow a few pixels of difference for
      // the same reason.
      case TextHAlign::Left: EXPECT_LT(left * 4, right); break;
      case TextHAlign::Right: EXPECT_LT(right * 4, left); break;
      case TextHAlign::Center: EXPECT_NEAR(left, right, 8); break;
    }
    switch (c.v) {
      case TextVAlign::Top: EXPECT_LT(top * 4, bottom); break;
      case TextVAlign::Bottom: EXPECT_LT(bottom * 4, top); break;
      case TextVAlign::Center: EXPECT_NEAR(top, bottom, 12); break;
    }
    EXPECT_GT(bottom + top, 100);  // a few lines of 24 points leave room in 300
  }
}

// Drawing leaves out what lies outside the bitmap's ink box, so the box
// must hold every pixel with ink, however the text is set.
TEST_F(RasterizeTextTest, TheInkBoxHoldsEveryPixelWithInk) {
  struct Case {
    const char* text;
    Size box;
    TextHAlign h;
    int outline;
  };
  // Empty dimensions let the bitmap follow the text, {90, 0} fixes only the width, and the last
  // case has text that overflows its box, where the ink is cut at the bitmap's edge.
  const Case cases[] = {
      {"Level 12", {}, TextHAlign::Left, 0},
      {"Hint", {}, TextHAlign::Center, 3},
      {"short\nlonger line of words", {200, 300}, TextHAlign::Right, 0},
      {"關卡關卡關卡關卡", {90, 0}, TextHAlign::Center, 2},
      {"a text far wider than its box", {40, 20}, TextHAlign::Left, 1},
  };
  for (const Case& c : cases) {
    TextStyle s = style(24);
    s.dimensions = c.box;
    s.hAlign = c.h;
    s.outlineWidth = c.outline;
    s.outlineColor = {0, 0, 0, 255};
    const auto b = rasterizeText(c.text, s);
    ASSERT_TRUE(b) << c.text;
    const Ink k = ink(*b);
    ASSERT_GE(k.maxX, 0) << c.text;
    // x1 and y1 are exclusive, unlike the maxima in Ink, hence < on that side. The box may be
    // larger than the ink but never smaller.
    EXPECT_TRUE(b->ink.x0 <= k.minX && k.maxX < b->ink.x1 && b->ink.y0 <= k.minY && k.maxY < b->ink.y1)
        << c.text << ": ink box " << b->ink.x0 << "," << b->ink.y0 << " to " << b->ink.x1 << "," << b->ink.y1;
    // The box must also stay inside the bitmap, or code walking over it would read beyond the
    // pixels.
    EXPECT_TRUE(0 <= b->ink.x0 && b->ink.x1 <= b->width && 0 <= b->ink.y0 && b->ink.y1 <= b->height) << c.text;
  }
}

TEST_F(RasterizeTextTest, AWordJoinerDrawsNothing) {
  TextStyle s = style(30);
  const auto plain = rasterizeText("浪費時間", s);
  const auto joined = rasterizeText(std::string("浪") + kWordJoiner + "費時間", s);
  ASSERT_TRUE(plain && joined);
  EXPECT_EQ(joined->width, plain->width);
  EXPECT_EQ(joined->rgba, plain->rgba);
}

TEST_F(RasterizeTextTest, FreeHeightGrowsWithTheWrappedLines) {
  TextStyle s = style(30);
  // A height of 0 leaves the height to the number of lines, while the width stays fixed at 120.
  s.dimensions = {120, 0};
  const auto one = rasterizeText("word", s);
  const auto three = rasterizeText("word word word", s);
  ASSERT_TRUE(one && three);
  EXPECT_EQ(one->width, 120);
  // This relies on 120 being too narrow for two words at size 30, so each word takes its own line.
  // Exact equality also means that no extra space is added before, between or after lines.
  EXPECT_EQ(three->height, 3 * one->height);
}

}  // namespace
}  // namespace engine
