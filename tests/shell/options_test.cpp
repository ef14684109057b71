/*
 * Checks how the desktop program turns its command line into options and picks a frame size. The
 * parser takes the arguments and the number of levels and gives back either a filled set of
 * options or nothing, with the reason in the error string. Two smaller helpers are tested alone:
 * one reads a WxH text, the other fits the default frame to a desktop.
 */
#include "platform/sdl/options.h"

#include <gtest/gtest.h>

namespace pelmora::shell {
namespace {

// Level indices run from 0 to one less than this, so 24383 is the last accepted and 24384 the
// first refused.
constexpr int kLevels = 24384;

TEST(OptionsTest, ReadsEveryOption) {
  std::string error;
  const auto o = parseOptions({"--size", "720x1280", "--data-dir", "save", "--resources", "res", "--headless",
                               "--script", "run.txt", "--level", "24383", "--demo", "--frame-time", "0.005:0.05",
                               "--seed", "42", "--draw-every-frame"},
                              kLevels, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FLOAT_EQ(o->frameTimeMin, 0.005f);
  EXPECT_FLOAT_EQ(o->frameTimeMax, 0.05f);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->drawEveryFrame);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_EQ(o->dataDir, "save");
  EXPECT_EQ(o->resourceDir, "res");
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script, "run.txt");
  EXPECT_EQ(o->level, 24383);
  EXPECT_TRUE(o->demo);
  EXPECT_FALSE(o->help);

  // An empty command line is valid. The level has to stay unset rather than 0, because 0 is a real
  // level, as the last check here shows.
  const auto none = parseOptions({}, kLevels, error);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->width, 0);
  EXPECT_FALSE(none->headless);
  EXPECT_FALSE(none->level);
  EXPECT_EQ(none->frameTimeMax, 0) << "exact frames";
  EXPECT_EQ(none->seed, 1u);
  EXPECT_FALSE(none->drawEveryFrame);
  EXPECT_TRUE(parseOptions({"--help"}, kLevels, error)->help);
  EXPECT_EQ(parseOptions({"--level", "0"}, kLevels, error)->level, 0);
}

TEST(OptionsTest, RejectsBadCommandLinesWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // The frame-time cases carry a --script so that they fail on the range itself; without one, even
  // a good range is refused. "0x100" must be read as a width of zero, not as a hexadecimal number,
  // and 99999999999 does not fit a 32-bit int.
  const Case cases[] = {
      {{"--size"}, "--size needs a value"},
      {{"--size", "720"}, "WxH"},
      {{"--size", "0x100"}, "WxH"},
      {{"--size", "720x1280x3"}, "WxH"},
      {{"--script"}, "--script needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a value"},
      {{"--level", "-1"}, "level index from 0 to 24383"},
      {{"--level", "24384"}, "level index from 0 to 24383"},
      {{"--level", "7a"}, "level index"},
      {{"--level", "99999999999"}, "level index"},
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--script", "s", "--frame-time", "0.05"}, "MIN:MAX"},
      {{"--script", "s", "--frame-time", "0:0.05"}, "MIN:MAX"},
      {{"--script", "s", "--frame-time", "0.05:0.01"}, "MIN:MAX"},
      {{"--script", "s", "--frame-time", "0.01:2"}, "MIN:MAX"},
      {{"--script", "s", "--frame-time", "0.01:nan"}, "MIN:MAX"},
      {{"--frame-time", "0.01:0.02"}, "--frame-time drives the frames of a --script"},
      {{"--seed", "-3"}, "--seed wants a whole number"},
      {{"--seed", "x"}, "--seed wants a whole number"},
      {{"run.txt"}, "unknown option"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, kLevels, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(OptionsTest, FrameSizes) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  // Each side may be 1 to 4096, and the whole text must match: signs, spaces and stray letters are
  // refused.
  const Case cases[] = {{"720x1280", true, 720, 1280}, {"1x1", true, 1, 1},    {"4096x2", true, 4096, 2},
                        {"2x4096", true, 2, 4096},     {"4097x2", false, 0, 0}, {"16384x16384", false, 0, 0},
                        {"x100", false, 0, 0},         {"100x", false, 0, 0},
                        {"-5x100", false, 0, 0},       {"7a0x100", false, 0, 0}, {"720 x 1280", false, 0, 0},
                        {"", false, 0, 0}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(parseFrameSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

TEST(OptionsTest, DefaultFrameFitsTheDesktop) {
  int w = 0, h = 0;
  fitDefaultFrame(1920, 1080, w, h);  // 1150 does not fit 90 % of 1080
  // 972 is 90 % of 1080, and the width keeps the 700 to 1150 shape: 972 * 700 / 1150 = 591.65, cut
  // to 591.
  EXPECT_EQ(h, 972);
  EXPECT_EQ(w, 591);
  fitDefaultFrame(2560, 1600, w, h);
  // 90 % of 1600 is 1440, so the full 1150 fits and nothing is scaled.
  EXPECT_EQ(w, 700);
  EXPECT_EQ(h, 1150);
  fitDefaultFrame(0, 0, w, h);  // no desktop (headless)
  EXPECT_EQ(w, 700);
  EXPECT_EQ(h, 1150);
}

}  // namespace
}  // namespace pelmora::shell
