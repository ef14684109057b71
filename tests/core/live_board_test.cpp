/*
 * Checks the rules a board in play must keep: how far a block can slide, which block covers a
 * cell, which moves are refused, and when the cart is out. The fixed tests and the random one
 * start from the same seven-block layout, and boardText() serves as the snapshot that shows
 * whether a call changed anything. Free ranges are also worked out a second way by
 * rangeFromCells(), so the random test can compare two independent answers after each step.
 */
#include "core/live_board.h"

#include <gtest/gtest.h>

#include <random>

#include "core/board_text.h"

namespace {

// 1 cart (0,2) H2; 2 (3,0) V3; 3 (0,0) H2; 4 (5,3) V3; 5 (1,4) H3; 6 (0,5) H3 and 7 (3,5) H2, both hemmed in.
const char kSevenBlocks[] = "0,2,1,1,2 3,0,0,0,3 0,0,1,0,2 5,3,0,0,3 1,4,1,0,3 0,5,1,0,3 3,5,1,0,2";

LiveBoard sevenBlocks() { return LiveBoard(blocksOfBoardText(kSevenBlocks)); }

// The free range worked out from the rendered cells alone, as a second opinion.
FreeRange rangeFromCells(const LiveBoard& board, int id) {
  const Block& b = *board.block(id);
  // The block itself is left out, or its own cells would count as obstacles to its slide.
  BlockList others;
  for (const Block& o : board.blocks())
    if (o.id != id) others.push_back(o);
  const Board cells = renderBlocks(others);
  auto free = [&](int along) {
    const int row = b.horizontal ? b.row : along, col = b.horizontal ? along : b.col;
    return cells.cells[row * kBoardSize + col] == 0;
  };
  // Starts inverted so that the first clear position sets both ends. The block's present position
  // is clear as long as no two blocks overlap.
  FreeRange range{kBoardSize, -1};
  for (int at = 0; at + b.length <= kBoardSize; ++at) {
    bool clear = true;
    // The whole path must be free, not just the landing cells. For the cart, position 4 means
    // checking columns 0 to 5: columns 4 and 5 are free, but the post in column 3 rules it out.
    const int from = std::min(at, b.horizontal ? b.col : b.row), to = std::max(at, b.horizontal ? b.col : b.row);
    for (int k = from; k < to + b.length; ++k) clear = clear && free(k);
    if (!clear) continue;
    range.min = std::min(range.min, at);
    range.max = std::max(range.max, at);
  }
  return range;
}

TEST(LiveBoard, FreeRangeOfEachBlock) {
  const LiveBoard board = sevenBlocks();
  struct Case {
    int id, min, max;
  };
  // Ranges are positions of the block's first cell, not distances: block 7 can only stay at column
  // 3, hence 3 to 3. An unknown id gets 0 to 0, which reads as not movable.
  const Case cases[] = {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 3}, {5, 0, 2}, {6, 0, 0}, {7, 3, 3}, {99, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const FreeRange range = board.freeRange(c.id);
    EXPECT_EQ(range.min, c.min);
    EXPECT_EQ(range.max, c.max);
    EXPECT_EQ(range.movable(), c.min != c.max);
  }
}

TEST(LiveBoard, BlockAtNamesTheBlockCoveringACell) {
  const LiveBoard board = sevenBlocks();
  struct Case {
    int col, row, id;
  };
  // Each case is column, row, expected id. Id 0 stands for both a free cell and one off the board.
  const Case cases[] = {{0, 2, 1}, {1, 2, 1}, {2, 2, 0}, {3, 0, 2}, {3, 2, 2}, {3, 3, 0}, {5, 5, 4},
                        {4, 5, 7}, {-1, 2, 0}, {6, 2, 0}, {0, 6, 0}, {0, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(board.blockAt(c.col, c.row), c.id) << c.col << "," << c.row;
}

TEST(LiveBoard, MoveTowardStopsAtTheEndsOfTheFreeRange) {
  const LiveBoard board = sevenBlocks();
  struct Case {
    const char* what;
    int id, along;
    Move expected;
  };
  // The second number is a target position on the block's axis. Block 5 starts at column 1 and may
  // reach column 2, so a target of 5 becomes a slide of 1 to the right. No slide gives the default
  // Move.
  const Case cases[] = {
      {"right up to its neighbour", 5, 5, {5, 1, kRight}},
      {"left past the edge", 5, -3, {5, 1, kLeft}},
      {"down to the floor", 2, 4, {2, 1, kDown}},
      {"up from the floor", 4, 0, {4, 3, kUp}},
      {"its own cell", 1, 0, {}},
      {"hemmed in", 6, 3, {}},
      {"no such block", 42, 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(board.moveToward(c.id, c.along), c.expected) << c.what;
}

TEST(LiveBoard, AMoveOutsideTheRulesChangesNothing) {
  struct Case {
    const char* what;
    Move move;
    bool undoRefused;  // its undo, the same slide the other way, breaks the rules as well
  };
  const Case cases[] = {
      {"no such block", {42, 1, kRight}, true},
      {"across a horizontal block's axis", {5, 1, kUp}, true},
      {"across a vertical block's axis", {2, 1, kLeft}, true},
      {"no distance", {5, 0, kRight}, true},
      {"a negative distance", {5, -1, kRight}, true},
      {"no such direction", {5, 1, 7}, true},
      {"into its neighbour; back past the edge", {5, 2, kRight}, true},
      {"past the left edge; back into its neighbour", {5, 2, kLeft}, true},
      {"past the floor", {4, 1, kDown}, false},
      {"through a block", {1, 3, kRight}, false},
  };
  LiveBoard board = sevenBlocks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(board.apply(c.move));
    EXPECT_EQ(board.boardText(), kSevenBlocks);
    // The cases share one board, so none may shift it. Undoing "past the floor" would be a legal
    // slide of block 4 from row 3 to row 2, so it is not tried.
    if (!c.undoRefused) continue;
    EXPECT_FALSE(board.undo(c.move));
    EXPECT_EQ(board.boardText(), kSevenBlocks);
  }
}

TEST(LiveBoard, MovesAreMadeTakenBackAndReset) {
  LiveBoard board = sevenBlocks();
  ASSERT_TRUE(board.apply({5, 1, kRight}));
  EXPECT_EQ(board.block(5)->col, 2);
  EXPECT_EQ(board.blockAt(1, 4), 0) << "the cell it left is free";
  EXPECT_EQ(board.blockAt(4, 4), 5);
  ASSERT_TRUE(board.apply({4, 3, kUp}));
  // Undoing a slide down means sliding up, and block 4 is already on row 0.
  EXPECT_FALSE(board.undo({4, 1, kDown})) << "an undo the other way is a move the rules refuse";
  EXPECT_TRUE(board.undo({4, 3, kUp}));
  EXPECT_EQ(board.block(4)->row, 3);
  // Block 5 is still at column 2 here, so the reset has a slide to take back.
  board.reset();
  EXPECT_EQ(board.boardText(), kSevenBlocks);
}

TEST(LiveBoard, WonWhenTheCartTouchesTheRightEdge) {
  struct Case {
    const char* text;
    bool won;
  };
  // The cart is out when column + length reaches 6: 4 + 2 and 3 + 3 win, 3 + 2 does not.
  const Case cases[] = {
      {"4,2,1,1,2", true},
      {"3,2,1,1,2", false},
      {"3,2,1,1,3", true},
      {"0,2,1,1,2 5,0,0,0,2", false},  // a clear path is not yet the exit
      {"4,0,1,0,2", false},            // no cart
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LiveBoard(blocksOfBoardText(c.text)).isWon(), c.won) << c.text;
  LiveBoard board(blocksOfBoardText("0,2,1,1,2 3,0,0,0,3"));
  // The post covers rows 0 to 2 and must drop the full 3 to clear row 2.
  ASSERT_TRUE(board.apply({2, 3, kDown}));
  EXPECT_FALSE(board.isWon());
  ASSERT_TRUE(board.apply({1, 4, kRight}));
  EXPECT_TRUE(board.isWon());
  EXPECT_EQ(board.boardText(), "4,2,1,1,2 3,3,0,0,3");
}

// Random slides keep every block on its axis and in the board, never put two
// blocks on one cell, and give the same free ranges as the rendered cells.
TEST(LiveBoard, RandomSlidesKeepTheRules) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    LiveBoard board = sevenBlocks();
    const BlockList start = board.blocks();
    for (int step = 0; step < 200; ++step) {
      const int id = std::uniform_int_distribution<int>(1, 7)(random);
      // Targets from -2 to 7 overshoot both edges on purpose, so the clamping is exercised too. A
      // blockId of -1 means there was nothing to slide.
      const Move m = board.moveToward(id, std::uniform_int_distribution<int>(-2, 7)(random));
      if (m.blockId != -1) {
        ASSERT_TRUE(board.apply(m));
      }
      const Board cells = renderBlocks(board.blocks());
      int covered = 0, lengths = 0;
      for (int cell : cells.cells) covered += cell != 0;
      // Walks the starting list in step with the current one, which relies on slides keeping the
      // list order.
      auto was = start.begin();
      for (const Block& b : board.blocks()) {
        lengths += b.length;
        EXPECT_EQ(b.horizontal ? b.row : b.col, was->horizontal ? was->row : was->col) << "off its axis";
        ++was;
        const FreeRange range = board.freeRange(b.id), expected = rangeFromCells(board, b.id);
        ASSERT_EQ(range.min, expected.min) << b.id;
        ASSERT_EQ(range.max, expected.max) << b.id;
      }
      ASSERT_EQ(checkBlocks(board.blocks()), std::nullopt) << board.boardText();
      // The seven lengths add up to 18; a shared cell would be counted once in the cells but twice
      // in the lengths.
      ASSERT_EQ(covered, lengths) << "two blocks share a cell: " << board.boardText();
    }
  }
}

}  // namespace
