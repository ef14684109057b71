// The game's design area fitted to the frame, and the no-border view of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/director.h"
#include "widgets/screen_parts.h"

namespace {

struct FrameCase {
  int width, height;
  engine::Size design;
};

TEST(DesignSize, FollowsTheFrame) {
  const FrameCase cases[] = {
      {700, 1150, {700, 1150}},  {720, 1280, {700, 1244}},  {1080, 1920, {700, 1244}}, {1080, 1776, {700, 1151}},
      {480, 800, {700, 1166}},   {1200, 1920, {718, 1150}}, {1536, 2048, {862, 1150}}, {768, 1024, {862, 1150}},
      {1280, 720, {2044, 1150}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const engine::Size design = designSizeForFrame(c.width, c.height);
    EXPECT_EQ(design, c.design);

    // No border: the visible part lies inside the design area, fills it on
    // one axis and nearly fills it on the other.
    engine::Director& d = engine::Director::shared();
    d.setFrameSize(float(c.width), float(c.height));
    d.setDesignResolutionSize(design.width, design.height);
    const engine::Size visible = d.getVisibleSize();
    const engine::Vec2 origin = d.getVisibleOrigin();
    EXPECT_LE(visible.width, design.width + 1e-3f);
    EXPECT_LE(visible.height, design.height + 1e-3f);
    EXPECT_NEAR(std::max(visible.width / design.width, visible.height / design.height), 1, 1e-5);
    EXPECT_NEAR(visible.width, design.width, 2);
    EXPECT_NEAR(visible.height, design.height, 2);
    EXPECT_NEAR(origin.x, (design.width - visible.width) / 2, 1e-3);
    EXPECT_NEAR(origin.y, (design.height - visible.height) / 2, 1e-3);
  }
  EXPECT_EQ(designSizeForFrame(0, 100), engine::Size(700, 1150));  // no area: the default
}

}  // namespace
