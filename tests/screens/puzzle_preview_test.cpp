// The level miniature: where each block lands, its colour, redrawing, and
// entries that do not describe a block inside the board.
#include "screens/puzzle_preview.h"

#include <gtest/gtest.h>

#include "core/board_text.h"
#include "engine/scene/layer.h"
#include "engine_scene/scene_fixture.h"

namespace {

using engine::Rect;

// The coloured inner layer of each block node, in the preview's space.
struct Drawn {
  Rect rect;
  engine::Color3B color;
};

// Also checks the shape of each node as it goes: a fully transparent outer node holding one
// coloured child. The background is skipped by its tag, so the result counts blocks alone.
std::vector<Drawn> blocksOf(const PuzzlePreview& preview) {
  std::vector<Drawn> out;
  for (engine::Node* outer : preview.getChildren()) {
    if (outer->getTag() == PuzzlePreview::kBackgroundTag) continue;
    EXPECT_EQ(outer->getOpacity(), 0);
    EXPECT_EQ(outer->getChildrenCount(), 1u);
    engine::Node* inner = outer->getChildren().front();
    const Rect box = outer->getBoundingBox();
    // The inner layer is taken to sit one point in from the outer box's corner; its size and
    // colour are read from the node itself.
    out.push_back({Rect(box.origin.x + 1, box.origin.y + 1, inner->getContentSize().width, inner->getContentSize().height),
                   inner->getColor()});
  }
  return out;
}

class PuzzlePreviewTest : public engine::testing::SceneTest {};

TEST_F(PuzzlePreviewTest, BlocksSitOnElevenPointCellsFromTheTopLeft) {
  // An entry reads column, row, 1 for horizontal, 1 for the cart, length. The left edge is 7 + 11
  // * column, the top edge 70 - 11 * row, and the long side 11 * length - 2. For "3,5,1,0,3" that
  // gives x = 40, top = 15 and width 31, so with a height of 9 the origin's y is 6.
  const struct {
    const char* text;
    Rect rect;
    engine::Color3B color;
  } cases[] = {
      {"0,2,1,1,2", Rect(7, 39, 20, 9), {255, 198, 0}},     // the cart at column 0, row 2: top-left (7, 48)
      {"5,0,0,0,3", Rect(62, 39, 9, 31), {166, 166, 166}},  // a vertical block of 3 in the top-right corner
      {"3,5,1,0,3", Rect(40, 6, 31, 9), {166, 166, 166}},  // a horizontal block of 3 on the bottom row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PuzzlePreview* preview = PuzzlePreview::create(boardEntries(c.text));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getContentSize(), engine::Size(80, 80));
    const std::vector<Drawn> drawn = blocksOf(*preview);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rect, c.rect);
    EXPECT_EQ(drawn[0].color, c.color);
  }
}

TEST_F(PuzzlePreviewTest, BackgroundIsATranslucentGreySquare) {
  PuzzlePreview* preview = PuzzlePreview::create({});
  ASSERT_NE(preview, nullptr);
  // An empty board still has its background, and no block beside it.
  ASSERT_EQ(preview->getChildrenCount(), 1u);
  engine::Node* background = preview->getChildByTag(PuzzlePreview::kBackgroundTag);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->getContentSize(), engine::Size(80, 80));
  EXPECT_EQ(background->getColor(), (engine::Color3B{100, 100, 100}));
  EXPECT_EQ(background->getOpacity(), 180);
}

TEST_F(PuzzlePreviewTest, SetBoardReplacesTheBlocksAndKeepsTheBackground) {
  PuzzlePreview* preview = PuzzlePreview::create(boardEntries("0,2,1,1,2 2,0,0,0,3 4,4,1,0,2"));
  ASSERT_NE(preview, nullptr);
  // Three blocks go in and one comes out, so blocks left over from the first board would show in
  // the count. Column 1 puts the new one at x = 7 + 11 = 18.
  EXPECT_EQ(blocksOf(*preview).size(), 3u);
  preview->setBoard(boardEntries("1,2,1,1,2"));
  ASSERT_EQ(blocksOf(*preview).size(), 1u);
  EXPECT_EQ(blocksOf(*preview)[0].rect, Rect(18, 39, 20, 9));
  EXPECT_NE(preview->getChildByTag(PuzzlePreview::kBackgroundTag), nullptr);
}

TEST_F(PuzzlePreviewTest, EntriesOutsideTheBoardOrMisshapenAreLeftOut) {
  // In order: a block running past column 5, a negative row, a length of 0, a length of 7 on six
  // rows, too few fields, too many fields, and a row below the last.
  const char* bad[] = {"5,2,1,1,2", "0,-1,0,0,2", "0,0,0,0,0", "0,0,0,0,7", "0,0,1", "0,0,1,0,2,9", "3,6,1,0,2"};
  for (const char* text : bad) {
    // A good cart precedes each bad entry, so a count of 1 shows both that the bad one was dropped
    // and that it did not take its neighbour with it.
    PuzzlePreview* preview = PuzzlePreview::create(boardEntries(std::string("0,2,1,1,2 ") + text));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(blocksOf(*preview).size(), 1u) << text;
  }
}

}  // namespace
