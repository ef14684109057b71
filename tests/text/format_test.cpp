/*
 * Checks two number formatters by table: GetClockStr for durations in seconds and int2str for one
 * integer put into a caller's format. Both tables concentrate on the edges, where the clock
 * changes its form or the format does not take exactly one int.
 */
#include "text/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ClockCase {
  int64_t seconds;
  const char* text;
  friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.seconds; }
};

class ClockText : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, ShowsTheDuration) { EXPECT_EQ(GetClockStr(GetParam().seconds), GetParam().text); }

// 3659 is 60 minutes and 59 seconds and still shows as "60:59"; one second more makes 61 minutes
// and switches to "01:01:00". Negative input shows zero, and hours may outgrow two digits. 134219
// is 37 * 3600 + 16 * 60 + 59.
INSTANTIATE_TEST_SUITE_P(
    Table, ClockText,
    testing::Values(ClockCase{0, "00:00"}, ClockCase{1, "00:01"}, ClockCase{59, "00:59"}, ClockCase{60, "01:00"},
                    ClockCase{3600, "60:00"},  // the hour form starts only at 61 minutes
                    ClockCase{3659, "60:59"}, ClockCase{3660, "01:01:00"}, ClockCase{3661, "01:01:01"},
                    ClockCase{75, "01:15"}, ClockCase{95, "01:35"}, ClockCase{3700, "01:01:40"},
                    ClockCase{134219, "37:16:59"},  // past the float's whole milliseconds
                    ClockCase{360000, "100:00:00"}, ClockCase{-5, "00:00"},
                    ClockCase{std::numeric_limits<int64_t>::min(), "00:00"},
                    ClockCase{std::numeric_limits<int64_t>::max(), "2562047788015215:30:07"}));

struct NumberCase {
  int number;
  const char* format;
  std::string text;
  // Streaming a null const char* is undefined, hence the substitute word.
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.number << " " << (c.format ? c.format : "null"); }
};

class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, FormatsOneIntegerOrGivesTheFormatBack) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(int2str(c.number, c.format), c.text) << (c.format ? c.format : "null");
}

// With a null format the number is written in plain decimal.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberText,
    testing::Values(NumberCase{7, nullptr, "7"}, NumberCase{-12, nullptr, "-12"},
                    NumberCase{3, "product_%02d_name", "product_03_name"},
                    NumberCase{24384, "Level_%d_stars", "Level_24384_stars"},
                    NumberCase{2, "hints_count%d", "hints_count2"},
                    NumberCase{5, "completed_msg", "completed_msg"},       // no conversion
                    NumberCase{5, "Level_%s_stars", "Level_%s_stars"},     // another conversion
                    NumberCase{5, "%d of %d", "%d of %d"},                 // two conversions
                    NumberCase{5, "%n", "%n"}));

TEST(NumberText, LongResultsAreCutTo1023Characters) {
  // The conversion sits behind 1030 letters, so the format is valid but its digit falls past the
  // cut.
  const std::string format = std::string(1030, 'k') + "%d";
  EXPECT_EQ(int2str(1, format.c_str()), std::string(1023, 'k'));
  const std::string noConversion(1100, 'x');  // given back, cut the same way
  EXPECT_EQ(int2str(1, noConversion.c_str()), std::string(1023, 'x'));
}

}  // namespace
