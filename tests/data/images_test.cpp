// Image sizes where the game's layout depends on them, read from the PNG headers
// of the built images.
#include <gtest/gtest.h>

#include <filesystem>

#include "data_set_paths.h"
#include "tests/data/data_set.h"

namespace {

// A file that cannot be read and one that pngSize rejects both end as nullopt here. The failure is
// recorded without stopping the test, and the caller gets a default PngSize, so its loop goes on
// to the remaining images.
PngSize sizeOf(const std::string& name) {
  const auto bytes = readWholeFile(std::string(kStageDir) + "/Data/" + name);
  const auto size = bytes ? pngSize(*bytes) : std::nullopt;
  EXPECT_TRUE(size) << name << " is missing or not a PNG";
  return size.value_or(PngSize{});
}

// Both limits are inclusive, so an equal minimum and maximum demand one exact size. The last field
// is printed after the measured size when a check fails.
struct Bounds {
  const char* name;
  int min_width, max_width, min_height, max_height;
  const char* why;
};

// A minimum of 1 leaves only the upper limit to matter. For game_bg2.png the limits come from the
// scale: 507 * 1.38 = 699.66 still fits in 700, while 508 * 1.38 = 701.04 would not.
const Bounds kBounds[] = {
    {"horizzontal_2.png", 200, 200, 100, 100, "100 px per cell along the block"},
    {"horizzontal_3.png", 300, 300, 100, 100, "100 px per cell along the block"},
    {"vertical_2.png", 100, 100, 200, 200, "100 px per cell along the block"},
    {"vertical_3.png", 100, 100, 300, 300, "100 px per cell along the block"},
    {"pelmora.png", 200, 200, 100, 100, "the cart covers two cells of its row"},
    {"btn_exit.png", 1, 200, 80, 80, "the level list's layout assumes an 80-high exit button"},
    {"star1.png", 1, 100, 1, 100, "result stars stand 100 apart"},
    {"particle.png", 1, 40, 1, 40, "row stars stand 40 apart"},
    {"verolith_logo.png", 1, 560, 1, 1150, "a logo over 560 wide is scaled down on the splash"},
    {"focus_point.png", 1, 64, 1, 64, "the spotlight is drawn 16 times larger"},
    {"bar_empty.png", 1, 60, 1, 60, "page dots stand 60 apart"},
    {"bar_full.png", 1, 60, 1, 60, "page dots stand 60 apart"},
    {"icon_hint.png", 1, 440, 1, 110, "a store cell is 110 high"},
    {"vr_slider_bg.png", 25, 25, 1, 100, "the bar is 25 wide; the slider is at least 100 long"},
    {"vr_slider.png", 25, 25, 1, 100, "the bar is 25 wide; the slider is at least 100 long"},
    {"game_bg2.png", 1, 507, 1, 833, "at 1.38 the frame fits a 700-wide window"},
};

TEST(Images, SizesTheLayoutRelies) {
  for (const Bounds& b : kBounds) {
    const PngSize size = sizeOf(b.name);
    EXPECT_TRUE(size.width >= b.min_width && size.width <= b.max_width) << b.name << " width " << size.width << ": " << b.why;
    EXPECT_TRUE(size.height >= b.min_height && size.height <= b.max_height)
        << b.name << " height " << size.height << ": " << b.why;
  }
}

TEST(Images, GoldFramesHoldTheAnimationRectangle) {
  for (int frame = 15; frame <= 29; ++frame) {
    // The fixed "gold00" prefix gives four digits only while the frame number has two, as in
    // gold0015.png.
    const std::string name = "gold00" + std::to_string(frame) + ".png";
    const PngSize size = sizeOf(name);
    EXPECT_GE(size.width, 159) << name;
    EXPECT_GE(size.height, 90) << name;
  }
}

// Pairs that replace or cover each other on screen must match.
TEST(Images, SwappedPairsHaveOneSize) {
  const std::pair<const char*, const char*> pairs[] = {
      {"btn_sfx_on.png", "btn_sfx_off.png"}, {"star1.png", "star2.png"},
      {"bar_empty.png", "bar_full.png"},     {"btn_navleft.png", "btn_navright.png"},
      {"vr_slider_bg.png", "vr_slider.png"},
  };
  for (const auto& [a, b] : pairs) {
    const PngSize first = sizeOf(a), second = sizeOf(b);
    // Two unreadable images would compare equal here, but sizeOf has already failed the test for
    // each of them.
    EXPECT_TRUE(first.width == second.width && first.height == second.height) << a << " and " << b;
  }
}

TEST(Images, BackgroundsCoverATallPhone) {
  for (const char* name : {"main_bg.png", "game_bg.png"}) {
    const PngSize size = sizeOf(name);
    EXPECT_GE(size.width, 700) << name;
    // Cross-multiplying keeps the ratio in whole numbers. An image 700 wide must be at least 1225
    // high, since 1225 * 4 = 700 * 7 = 4900.
    EXPECT_GE(size.height * 4, size.width * 7) << name << " is not tall enough for 9:16 without stretching";
  }
}

TEST(Images, EveryStagedImageIsAPng) {
  int count = 0;
  // The iterator does not descend, so images in subfolders are not looked at. The extension is
  // compared exactly, which also passes over ".PNG".
  for (const auto& file : std::filesystem::directory_iterator(std::string(kStageDir) + "/Data")) {
    if (file.path().extension() != ".png") continue;
    ++count;
    const auto bytes = readWholeFile(file.path().string());
    EXPECT_TRUE(bytes && pngSize(*bytes)) << file.path().filename();
  }
  // Without this count a folder that holds no images would pass, because the loop would have
  // checked nothing.
  EXPECT_GT(count, 0);
}

}  // namespace
