/*
 * Checks that a format string is accepted when its conversions agree in number, order and type
 * with the argument types, and that the text made from it stays within 1023 bytes. The table
 * drives formatMatches through the local matches(), which turns a vector into the list that
 * function wants. The later tests call formatChecked with real values, where a mismatch shows as
 * the second argument coming back in place of formatted text.
 */
#include "text/checked_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using A = FormatArg;

struct MatchCase {
  const char* format;
  std::vector<FormatArg> expected;
  bool matches;
  // GoogleTest finds this friend by argument-dependent lookup. Going through std::string prints
  // the format quoted and escaped, without the pointer's address.
  friend void PrintTo(const MatchCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.format)); }
};

// formatMatches takes an initializer_list; rebuild one from the case's vector.
bool matches(const char* format, const std::vector<FormatArg>& expected) {
  // An initializer_list gets its length at compile time, so each size needs its own call. The last
  // branch reads exactly three elements: a case with four types would lose the fourth without
  // notice.
  switch (expected.size()) {
    case 0: return formatMatches(format, {});
    case 1: return formatMatches(format, {expected[0]});
    case 2: return formatMatches(format, {expected[0], expected[1]});
    default: return formatMatches(format, {expected[0], expected[1], expected[2]});
  }
}

class FormatMatches : public testing::TestWithParam<MatchCase> {};

TEST_P(FormatMatches, ComparesConversionsInOrder) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(matches(c.format, c.expected), c.matches) << c.format;
}

// Literal percents use up no argument: in "%%%d" the first two signs form one and "%d" then takes
// the Int. Width and precision are bounded separately while their digits are read, so 1023 passes
// and 1024 fails when the last digit lifts 102 to 1024. "%lf" passes because printf gives "l" no
// effect on a double.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatMatches,
    testing::Values(MatchCase{"no conversion", {}, true},
                    MatchCase{"100%% sure", {}, true},
                    MatchCase{"%d hints", {A::Int}, true},
                    MatchCase{"product_%02d_name", {A::Int}, true},
                    MatchCase{"%-+ #05.3i|%u|%x|%X|%o|%c", {A::Int}, false},  // six conversions, one argument
                    MatchCase{"%hhd %hd", {A::Int, A::Int}, true},
                    MatchCase{"%s scored %d in %.2f s", {A::String, A::Int, A::Double}, true},
                    MatchCase{"%e %G %a", {A::Double, A::Double, A::Double}, true},
                    MatchCase{"%lf", {A::Double}, true},
                    MatchCase{"%d", {}, false},                  // more conversions than arguments
                    MatchCase{"plain", {A::Int}, false},         // fewer
                    MatchCase{"%s", {A::Int}, false},            // another type
                    MatchCase{"%d", {A::String}, false},
                    MatchCase{"%d %s", {A::String, A::Int}, false},  // right types, wrong order
                    MatchCase{"%f", {A::Int}, false},
                    MatchCase{"%ld", {A::Int}, false},           // long would read past an int
                    MatchCase{"%lld", {A::Int}, false},
                    MatchCase{"%zu", {A::Int}, false},
                    MatchCase{"%Lf", {A::Double}, false},
                    MatchCase{"%ls", {A::String}, false},
                    MatchCase{"%n", {A::Int}, false},            // writes through a pointer
                    MatchCase{"%p", {A::Int}, false},
                    MatchCase{"%*d", {A::Int, A::Int}, false},   // "*" widths are rejected
                    MatchCase{"%.*f", {A::Int, A::Double}, false},
                    MatchCase{"%1$d", {A::Int}, false},          // positional arguments
                    MatchCase{"%1023d|%.1023f", {A::Int, A::Double}, true},  // up to the output limit
                    MatchCase{"%1024d", {A::Int}, false},        // printf would pad past it in full
                    MatchCase{"%.1024f", {A::Double}, false},
                    MatchCase{"%-01024s", {A::String}, false},
                    MatchCase{"%2147483647d", {A::Int}, false},
                    MatchCase{"%.99999999999999999999f", {A::Double}, false},  // more than size_t holds
                    MatchCase{"%5%", {}, false},
                    MatchCase{"%y", {A::Int}, false},
                    MatchCase{"ends with %", {}, false},
                    MatchCase{"%%d", {}, true},                  // a literal percent, then a plain d
                    MatchCase{"%%%d", {A::Int}, true}));

TEST(FormatMatches, NullFormatNeverMatches) {
  // The null test comes before the list is looked at; an empty list would otherwise match, as it
  // does for a format without conversions.
  EXPECT_FALSE(formatMatches(nullptr, {}));
  EXPECT_FALSE(formatMatches(nullptr, {FormatArg::Int}));
}

TEST(FormatChecked, FormatsWhenTheArgumentsMatch) {
  EXPECT_EQ(formatChecked("Level %d of %s", "key", 12, "Beginner"), "Level 12 of Beginner");
  // 2.25 is exact in binary, so one decimal is a true tie, which rounds to the even digit 2.
  EXPECT_EQ(formatChecked("%s: %.1f", "key", std::string("time"), 2.25), "time: 2.2");
  EXPECT_EQ(formatChecked("%03d%%", "key", 7), "007%");
  EXPECT_EQ(formatChecked("no arguments", "key"), "no arguments");
  // A null pointer for "%s" is undefined in printf, so it has to become empty text before it gets
  // there.
  const char* none = nullptr;
  EXPECT_EQ(formatChecked("[%s]", "key", none), "[]");
}

TEST(FormatChecked, FallsBackWhenTheyDoNot) {
  EXPECT_EQ(formatChecked("%s hints", "hints_msg", 5), "hints_msg");
  EXPECT_EQ(formatChecked("%d %d", "hints_msg", 5), "hints_msg");
  // printf would ignore the surplus 6, but a leftover type counts as a mismatch too.
  EXPECT_EQ(formatChecked("%d", "hints_msg", 5, 6), "hints_msg");
  EXPECT_EQ(formatChecked("%n", "hints_msg", 5), "hints_msg");
  EXPECT_EQ(formatChecked(nullptr, "hints_msg", 5), "hints_msg");
  EXPECT_EQ(formatChecked("%s", nullptr, 5), "");
  EXPECT_EQ(formatChecked("%2147483647d", "hints_msg", 5), "hints_msg");  // at once, not after seconds of padding
}

TEST(FormatChecked, OutputIsBoundedWithoutSplittingACharacter) {
  const std::string wide(2000, 'w');
  // The buffer keeps 1024 of the 2000 bytes, one past the limit, so the cut can see whether it
  // falls inside a character.
  EXPECT_EQ(formatChecked("%s", "key", wide).size(), 1023u);
  EXPECT_EQ(formatChecked("%s", wide.c_str(), 1).size(), 1023u);  // the fallback too
  EXPECT_EQ(formatChecked("%1023d", "key", 7), std::string(1022, ' ') + "7");  // the widest width fits
  // 1022 ASCII bytes and a two-byte character: the character does not fit and is left out whole.
  const std::string edge = std::string(1022, 'a') + "\xC3\xA9" + "tail";
  // Keeping 1023 bytes would end on \xC3, the first half of the pair, so the cut moves back to
  // 1022.
  EXPECT_EQ(formatChecked("%s", "key", edge), std::string(1022, 'a'));
  const std::string fits = std::string(1021, 'a') + "\xC3\xA9" + "tail";
  // 1021 + 2 is exactly 1023, so the pair stays and the cut falls right behind it.
  EXPECT_EQ(formatChecked("%s", "key", fits), std::string(1021, 'a') + "\xC3\xA9");
}

}  // namespace
