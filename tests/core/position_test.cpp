#include "core/position.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tools/reference/random_positions.h"

namespace {

std::vector<Move> slidesOf(const BlockList& blocks) {
  Layout layout;
  const Position p = layoutOf(blocks, layout);
  std::vector<Move> moves;
  forEachSlide(layout, p, occupancy(layout, p), [&](const Slide& s) { moves.push_back(s.move); });
  return moves;
}

TEST(Position, RoundTripsAndCoversTheCellsOfTheBoard) {
  std::mt19937 rng(7);
  for (int n = 0; n < 200; ++n) {
    const BlockList blocks = randomLayout(rng, n % 17);
    Layout layout;
    const Position p = layoutOf(blocks, layout);
    EXPECT_TRUE(renderBlocks(blocksOf(layout, p)) == renderBlocks(blocks));
    const Board b = renderBlocks(blocks);
    const CellMask occupied = occupancy(layout, p);
    for (int i = 0; i < 36; ++i) EXPECT_EQ((occupied >> i) & 1, b.cells[i] != 0 ? 1u : 0u) << "cell " << i;
  }
}

TEST(Position, SlidesComeInTieBreakingOrder) {
  // Block 1 has three free cells to its left and one to its right; block 2
  // has one free cell above and three below; the cart is stopped by block 2.
  const BlockList blocks{Block{1, 0, 3, true, kKindBlock, 2}, Block{2, 1, 0, false, kKindBlock, 2},
                         Block{3, 2, 3, true, kKindCart, 2}};
  const std::vector<Move> expected{{1, 1, kLeft},  {1, 2, kLeft}, {1, 3, kLeft}, {1, 1, kRight},
                                   {2, 1, kUp},    {2, 1, kDown}, {2, 2, kDown}, {2, 3, kDown},
                                   {3, 1, kLeft},  {3, 2, kLeft}, {3, 1, kRight}};
  EXPECT_EQ(slidesOf(blocks), expected);
}

TEST(Position, SlidesStopAtTheFirstCoveredCell) {
  const BlockList blocks{Block{1, 2, 1, true, kKindCart, 2}, Block{2, 2, 4, true, kKindBlock, 2},
                         Block{3, 0, 0, false, kKindBlock, 3}};
  const std::vector<Move> expected{{1, 1, kRight}, {2, 1, kLeft}, {3, 1, kDown}, {3, 2, kDown}, {3, 3, kDown}};
  EXPECT_EQ(slidesOf(blocks), expected);
}

TEST(Position, LeavesOutTheLastPieceAndEarlierPiecesClearOfItsPath) {
  // Block 1 slides along row 0, block 2 along column 0, the cart along row 2
  // from column 1 on; each has room both ways.
  const BlockList blocks{Block{1, 0, 2, true, kKindBlock, 2}, Block{2, 2, 0, false, kKindBlock, 2},
                         Block{3, 2, 3, true, kKindCart, 2}};
  auto cells = [](std::initializer_list<std::pair<int, int>> rowCols) {
    CellMask m = 0;
    for (auto [row, col] : rowCols) m |= cellBit(row, col);
    return m;
  };
  struct Case {
    LastSlide last;
    std::vector<int> sliding;  // ids of the blocks whose slides are visited
  };
  const Case cases[] = {
      {{}, {1, 2, 3}},
      {{2, cells({{2, 3}, {2, 4}, {2, 5}})}, {}},               // the cart moved; both earlier blocks keep clear
      {{1, cells({{0, 0}, {1, 0}, {2, 0}, {3, 0}})}, {1, 3}},   // block 2 came down through row 0: block 1 stays
      {{1, cells({{2, 0}, {3, 0}, {4, 0}, {5, 0}})}, {3}},      // block 2 came up, clear of row 0
      {{0, cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}})}, {2, 3}},   // nothing is listed before block 1
  };
  for (const Case& c : cases) {
    Layout layout;
    const Position p = layoutOf(blocks, layout);
    std::vector<int> sliding;
    forEachSlide(layout, p, occupancy(layout, p), [&](const Slide& s) {
      if (sliding.empty() || sliding.back() != s.move.blockId) sliding.push_back(s.move.blockId);
    }, c.last);
    EXPECT_EQ(sliding, c.sliding) << "case " << (&c - cases);
  }
}

TEST(Position, GoalNeedsAClearPathRightOfTheFirstCart) {
  struct Case {
    BlockList blocks;
    bool goal;
  };
  const Case cases[] = {
      {{Block{1, 2, 4, true, kKindCart, 2}}, true},                                      // touches the edge
      {{Block{1, 2, 2, true, kKindCart, 2}, Block{2, 0, 0, false, kKindBlock, 3}}, true},  // a block left of the cart
      {{Block{1, 2, 0, true, kKindCart, 2}, Block{2, 1, 5, false, kKindBlock, 2}}, false},
      {{Block{1, 0, 0, true, kKindBlock, 2}}, false},  // no cart
      {{Block{1, 2, 0, true, kKindCart, 2}, Block{2, 1, 3, false, kKindBlock, 2}, Block{3, 0, 0, true, kKindCart, 2}},
       false},  // only the first cart counts
  };
  for (const Case& c : cases) {
    Layout layout;
    EXPECT_EQ(isGoal(layout, layoutOf(c.blocks, layout)), c.goal) << "case " << (&c - cases);
  }
}

TEST(Position, LayoutKeepsAtMostABoardsWorthOfBlocks) {
  BlockList blocks;
  for (int i = 0; i < kMaxBlocks + 3; ++i) blocks.push_back(Block{i + 1, i % 6, i / 6, false, kKindBlock, 1});
  Layout layout;
  layoutOf(blocks, layout);
  EXPECT_EQ(layout.count, kMaxBlocks);
  EXPECT_EQ(layout.cart, -1);
}

}  // namespace
