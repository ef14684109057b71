/*
 * Checks the text helpers of the bridge: copying into fixed-size fields, and converting between
 * UTF-16 and UTF-8 in both directions. The common rule is that a limit never splits a character:
 * what does not fit whole is dropped. Malformed input is replaced by U+FFFD instead of stopping
 * the conversion, so the text around it survives.
 */
#include "bridge/bridge_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct FitCase {
  const char* text;
  size_t size;  // of the field, terminator included
  const char* kept;
  friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.size << " " << testing::PrintToString(std::string(c.text)); }
};

class CopyFitting : public testing::TestWithParam<FitCase> {};

TEST_P(CopyFitting, CutsAtACharacterBoundary) {
  const FitCase& c = GetParam();
  // Larger than the largest size in the table (6), so that field[c.size] is a guard byte inside
  // the array.
  char field[16];
  std::memset(field, '#', sizeof field);
  copyFitting(field, c.size, c.text);
  EXPECT_STREQ(field, c.kept);
  EXPECT_EQ(field[c.size], '#') << "wrote past the field";
}

// Size 6 leaves five bytes for text: the first three-byte character fits, the second would need a
// sixth, so only the first is kept. The four-byte character fits in size 5 but leaves an empty
// text in size 4.
INSTANTIATE_TEST_SUITE_P(Table, CopyFitting,
                         testing::Values(FitCase{"abc", 4, "abc"}, FitCase{"abcd", 4, "abc"}, FitCase{"", 4, ""},
                                         FitCase{"ab\xC3\xA9", 4, "ab"},         // é needs two bytes, one is left
                                         FitCase{"a\xC3\xA9", 4, "a\xC3\xA9"},   // fits exactly
                                         FitCase{"\xE4\xB8\xAD\xE6\x96\x87", 6, "\xE4\xB8\xAD"},
                                         FitCase{"\xF0\x9F\x98\x80!", 5, "\xF0\x9F\x98\x80"},
                                         FitCase{"\xF0\x9F\x98\x80", 4, ""}, FitCase{"abc", 1, ""}));

// With size 0 not even a terminator is written; a null text, by contrast, empties the field.
TEST(CopyFitting, NullTextAndZeroSize) {
  char field[4] = {'#', '#', '#', '#'};
  copyFitting(field, 0, "abc");
  EXPECT_EQ(field[0], '#');
  copyFitting(field, sizeof field, nullptr);
  EXPECT_STREQ(field, "");
  copyFitting(nullptr, 4, "abc");  // nothing to write into
}

TEST(Utf16ToUtf8, ConvertsAndCutsWholeCharacters) {
  const std::u16string text = u"a\u00e9\u4e2d\U0001F600";  // 1 + 2 + 3 + 4 bytes
  EXPECT_EQ(utf8FromUtf16(text.data(), text.size(), 100), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  // Limit 9 is one byte short of the full 10, so the four-byte character goes and 6 bytes remain;
  // limit 5 stops after 3, as the next character needs 3 more.
  EXPECT_EQ(utf8FromUtf16(text.data(), text.size(), 9), "a\xC3\xA9\xE4\xB8\xAD");
  EXPECT_EQ(utf8FromUtf16(text.data(), text.size(), 5), "a\xC3\xA9");
  EXPECT_EQ(utf8FromUtf16(text.data(), text.size(), 0), "");
  EXPECT_EQ(utf8FromUtf16(nullptr, 3, 10), "");
}

// A high surrogate without its partner does not swallow the unit after it: "b" is kept. The zero
// unit is replaced too, so the result holds no NUL that would end it early as a C string.
TEST(Utf16ToUtf8, UnpairedSurrogatesAndNulBecomeReplacementCharacters) {
  const char* replacement = "\xEF\xBF\xBD";
  const std::u16string lone = {u'a', 0xD800, u'b', 0xDC00, 0, u'c', 0xD83D};
  EXPECT_EQ(utf8FromUtf16(lone.data(), lone.size(), 100),
            std::string("a") + replacement + "b" + replacement + replacement + "c" + replacement);
}

TEST(Utf8ToUtf16, ConvertsAndReplacesMalformedBytes) {
  EXPECT_EQ(utf16FromUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), u"a\u00e9\u4e2d\U0001F600");
  EXPECT_EQ(utf16FromUtf8(nullptr), u"");
  // One replacement stands for each rejected byte, not for each sequence: the three bytes of the
  // surrogate half give three.
  struct {
    const char* bytes;
    std::u16string text;
  } const malformed[] = {
      {"\xC3", u"\uFFFD"},                        // cut short by the terminator
      {"\xC0\x80", u"\uFFFD\uFFFD"},              // overlong NUL, the JVM's modified form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},    // an encoded surrogate half
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\x80x", u"\uFFFDx"},                      // a stray continuation byte
      {"\xFFx", u"\uFFFDx"},
  };
  for (const auto& c : malformed) EXPECT_EQ(utf16FromUtf8(c.bytes), c.text) << testing::PrintToString(std::string(c.bytes));
}

}  // namespace
