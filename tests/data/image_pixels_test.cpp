// What the images must look like where the screens depend on it: artwork that is
// tinted must be grey, the hand's fingertip must sit on its anchor, the gold load
// must stay over the cart, and the 16-times spotlight must have no hard edge.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data_set_paths.h"
#include "tests/data/data_set.h"

namespace {

Pixels load(const std::string& name) {
  const auto bytes = readWholeFile(std::string(kStageDir) + "/Data/" + name);
  const auto pixels = bytes ? decodePng(*bytes) : std::nullopt;
  EXPECT_TRUE(pixels) << name;
  return pixels.value_or(Pixels{});
}

bool visible(const Pixels& p, int x, int y) { return p.at(x, y)[3] > 32; }

// A tint multiplies the colours, so only grey artwork comes out in the tint's colour.
TEST(ImagePixels, TintedArtworkIsGrey) {
  for (const char* name : {"verolith_logo.png", "btn_navleft.png", "btn_navright.png", "bar_empty.png", "bar_full.png"}) {
    const Pixels p = load(name);
    int coloured = 0, drawn = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const unsigned char* c = p.at(x, y);
        if (c[3] == 0) continue;
        ++drawn;
        if (std::abs(c[0] - c[1]) > 3 || std::abs(c[1] - c[2]) > 3) ++coloured;
      }
    EXPECT_GT(drawn, 0) << name << " is empty";
    EXPECT_EQ(coloured, 0) << name << " has coloured pixels";
  }
}

// The hand is anchored at (0.8, 0.8) and points right: its fingertip is drawn 16 points
// right of and 25 below the anchor, where the first level's pointers aim, and nothing of
// the hand reaches further right.
TEST(ImagePixels, HandPointsRightBelowItsAnchor) {
  const Pixels p = load("hand_point.png");
  ASSERT_GT(p.width, 0);
  const int tip_x = p.width * 8 / 10 + 16, tip_y = p.height * 2 / 10 + 25;  // rows count from the top
  bool near_tip = false;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 0; ++dx) near_tip = near_tip || visible(p, tip_x + dx, tip_y + dy);
  EXPECT_TRUE(near_tip) << "no fingertip at " << tip_x << "," << tip_y;
  for (int y = 0; y < p.height; ++y)
    for (int x = tip_x + 4; x < p.width; ++x) ASSERT_FALSE(visible(p, x, y)) << "hand drawn beyond its tip at " << x << "," << y;
}

// Drawn 1.4 times larger at (120, 40) of the 200 x 100 cart, frame column 137 and
// beyond lands right of the cart, on the next cell; rows past 74 land below it.
TEST(ImagePixels, GoldLoadStaysOverTheCart) {
  for (int frame = 15; frame <= 29; ++frame) {
    const std::string name = "gold00" + std::to_string(frame) + ".png";
    const Pixels p = load(name);
    bool drawn = false;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        if (!visible(p, x, y)) continue;
        drawn = true;
        ASSERT_TRUE(x < 137 && y < 74) << name << " draws outside the cart at " << x << "," << y;
      }
    EXPECT_TRUE(drawn) << name << " is empty";
  }
}

TEST(ImagePixels, SpotlightFadesOutBeforeItsEdge) {
  const Pixels p = load("focus_point.png");
  ASSERT_GT(p.width, 0);
  for (int i = 0; i < p.width; ++i) {
    EXPECT_LE(p.at(i, 0)[3], 8) << "top edge";
    EXPECT_LE(p.at(i, p.height - 1)[3], 8) << "bottom edge";
  }
  for (int i = 0; i < p.height; ++i) {
    EXPECT_LE(p.at(0, i)[3], 8) << "left edge";
    EXPECT_LE(p.at(p.width - 1, i)[3], 8) << "right edge";
  }
  EXPECT_GT(p.at(p.width / 2, p.height / 2)[3], 64) << "no light in the middle";
}

// At scale 1.38 the frame's opening must take the 600 x 600 board: 435 px square,
// centred 3.6 px below the image centre. The floor inside is dark; the beams around it are clearly lighter. The samples
// avoid the cell lines drawn on the floor.
TEST(ImagePixels, BoardFrameOpeningFitsTheBoard) {
  const Pixels p = load("game_bg2.png");
  ASSERT_GT(p.width, 0);
  const double cx = p.width / 2.0, cy = p.height / 2.0 + 5 / 1.38, half = 600 / 1.38 / 2;
  auto brightness = [&](double x, double y) {
    const unsigned char* c = p.at(int(x), int(y));
    return (c[0] + c[1] + c[2]) / 3;
  };
  const double inside = half - 6, outside = half + 8;
  for (double along : {-0.4 * half, 0.1 * half, 0.4 * half}) {
    EXPECT_LT(brightness(cx + along, cy - inside), 40) << "top of the opening";
    EXPECT_LT(brightness(cx + along, cy + inside), 40) << "bottom of the opening";
    EXPECT_LT(brightness(cx - inside, cy + along), 40) << "left of the opening";
    EXPECT_GT(brightness(cx + along, cy - outside), 50) << "top beam";
    EXPECT_GT(brightness(cx + along, cy + outside), 50) << "bottom beam";
    EXPECT_GT(brightness(cx - outside, cy + along), 50) << "left beam";
  }
}

}  // namespace
