// The board drawn on two frame sizes: each block covers exactly the cells its
// level gives it, and the scene's capture lands in the writable folder.
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "game/board_frame.h"
#include "tests/game/game_fixture.h"

namespace {

// Cells of the seven blocks of levels::kDrags.
const std::set<std::pair<int, int>> kCovered = {
    {0, 2}, {1, 2}, {3, 0}, {3, 1}, {3, 2}, {0, 0}, {1, 0}, {5, 3}, {5, 4}, {5, 5},
    {1, 4}, {2, 4}, {3, 4}, {0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}};

}  // namespace

// The parameter is the frame's width and height in pixels. at() takes the width as the row length,
// so a test must pass the same pair to useFrame.
class Screens : public GameTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // Runs one more frame so that changes since the last one are drawn before the pixels are read.
  // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
  std::vector<uint8_t> frame() {
    run(1.0f / 60);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->readPixels(rgba, w, h));
    EXPECT_EQ(w, GetParam().first);
    EXPECT_EQ(h, GetParam().second);
    return rgba;
  }
  // The pixel under the centre of a cell.
  std::vector<uint8_t> at(const std::vector<uint8_t>& rgba, int col, int row) {
    const engine::Vec2 p = engine::Director::shared().getWorldToPixels().apply(board_frame::cellCentre(col, row));
    // Rows are packed, four bytes a pixel: at width 700, the pixel at x 10, y 2 starts at byte (2
    // * 700 + 10) * 4 = 5640. The fractions of p are cut off first, so that the row offset stays
    // whole.
    const size_t i = (size_t(p.y) * size_t(GetParam().first) + size_t(p.x)) * 4;
    return {rgba.begin() + long(i), rgba.begin() + long(i) + 4};
  }
};

TEST_P(Screens, BlocksCoverTheirCells) {
  const auto [width, height] = GetParam();
  // Set before useFrame, which gives the director a renderer only when this is true.
  drawing = true;
  useFrame(width, height);
  ASSERT_TRUE(open(levels::kDrags));
  run(0.6f);
  EXPECT_TRUE(std::filesystem::exists(folder.file("screen_share.png"))) << "captured 0.5 s after the layout";
  const std::vector<uint8_t> withBlocks = frame();
  for (BlockSprite* b : game()->blocks()) b->setVisible(false);
  const std::vector<uint8_t> bare = frame();
  for (int col = 0; col < 6; ++col)
    for (int row = 0; row < 6; ++row) {
      SCOPED_TRACE(testing::Message() << "cell " << col << "," << row);
      // Checked both ways: a covered cell must change when the blocks are hidden, and an empty one
      // must stay the same.
      EXPECT_EQ(at(withBlocks, col, row) != at(bare, col, row), kCovered.count({col, row}) == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, Screens, ::testing::Values(std::pair{700, 1150}, std::pair{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// The buttons and labels spread over the extra height of taller screens.
using Layout = GameTest;

TEST_F(Layout, HeadUpDisplayFollowsTheWindowHeight) {
  struct Case {
    int width, height;
    float hintY, topY;  // the hint and undo row; the exit, sound and restart row
    float levelY, recordY, moveY;
  };
  // From the first frame to the second the top row and the labels all rise by 70.5, while the hint
  // row rises by 24.
  const Case cases[] = {{700, 1150, 225, 1090, 1110, 1050, 1010}, {720, 1280, 249, 1160.5f, 1180.5f, 1120.5f, 1080.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    useFrame(c.width, c.height);
    ASSERT_TRUE(open(levels::kDrags));
    engine::Node* menu = game()->undoItem->getParent();
    EXPECT_EQ(menu->getChildByTag(GameScene::kButtonHint)->getPosition(), (engine::Vec2{120, c.hintY}));
    EXPECT_EQ(game()->undoItem->getPosition(), (engine::Vec2{250, c.hintY}));
    EXPECT_EQ(menu->getChildByTag(GameScene::kButtonExit)->getPosition(), (engine::Vec2{640, c.topY}));
    EXPECT_EQ(game()->restartItem->getPosition(), (engine::Vec2{460, c.topY}));
    EXPECT_EQ(game()->levelLabel->getPosition(), (engine::Vec2{40, c.levelY}));
    EXPECT_EQ(game()->recordLabel->getPosition(), (engine::Vec2{40, c.recordY}));
    EXPECT_EQ(game()->moveLabel->getPosition(), (engine::Vec2{40, c.moveY}));
    EXPECT_EQ(game()->timeLabel->getPosition(), (engine::Vec2{660, c.moveY}));
    // Anchored at its right edge, so a longer time grows to the left from x 660.
    EXPECT_EQ(game()->timeLabel->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
  }
}
