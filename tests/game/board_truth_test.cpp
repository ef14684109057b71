// The board the game believes is the board it plays: a touch during an undo
// or while the next level slides in is taken against the board, not against
// where the blocks happen to be drawn.
#include "core/board_text.h"
#include "core/puzzle_base.h"
#include "game/board_frame.h"
#include "storage/sqlite_db.h"
#include "tests/game/game_fixture.h"

namespace {

// The tutorial board (cart (0,2), a vertical 3-block at column 3, rows 0-2;
// minimum 2), far from the tutorial and a pack's end.
constexpr int kLevel = 3;

}  // namespace

class BoardTruth : public InFrames<GameTest> {
 protected:
  // The frames of one run: exact 1/60 s ones, and with uneven frames the
  // lengths and seeds the faults were met with.
  struct Frames {
    const char* name;
    float shortest, longest;  // 0: exact frames of 1/60 s
    unsigned seed;
  };
  std::vector<Frames> frameRuns() const {
    if (!GetParam()) return {{"1/60 s", 0, 0, 0}, {"1/120 s", 1.0f / 120, 1.0f / 120, 1}};
    return {{"seed 1", 0.015f, 0.018f, 1},
            {"seed 2", 0.015f, 0.018f, 2},
            {"seed 3", 0.015f, 0.018f, 3},
            {"seed 6", 0.015f, 0.018f, 6},
            {"the default spread", 0.004f, kLongestUnevenFrame, 1}};
  }
  void useFrames(const Frames& f) {
    if (f.shortest > 0) useUnevenFrames(f.shortest, f.longest, f.seed);
  }
  int stored(const std::string& key) { return sqliteDB::Share()->getIntegerForKey(key.c_str(), -1); }

  // Once every block has come to rest: each drawn exactly at its cell on the board.
  void expectDrawnAsTheBoard() {
    for (const Block& b : game()->board().blocks()) {
      SCOPED_TRACE(b.id);
      ASSERT_NE(block(b.id), nullptr);
      EXPECT_EQ(block(b.id)->getPosition(), board_frame::cellCorner(b.col, b.row));
    }
    EXPECT_EQ(checkBlocks(game()->board().blocks()), std::nullopt);
  }
};

// Undo or restart sends the block back into the cart's row; the cart,
// dragged at once, stops against it, even while the block is still drawn on
// its way back.
TEST_P(BoardTruth, ACartDraggedDuringAnUndoOrARestartStopsAtTheReturningBlock) {
  struct Case {
    const char* what;
    bool restart;
  };
  for (const Case& c : {Case{"undo", false}, Case{"restart", true}})
    for (const Frames& f : frameRuns()) {
      SCOPED_TRACE(std::string(c.what) + ", " + f.name);
      ASSERT_TRUE(open(kLevel));
      useFrames(f);
      dragBlock(2, 3);
      ASSERT_EQ(game()->board().block(2)->row, 3);
      if (c.restart)
        pressButton(GameScene::kButtonRestart);
      else
        pressItem(game()->undoItem);
      EXPECT_EQ(game()->board().block(2)->row, 0) << "the board holds the block back at once";
      dragBlock(1, 4);
      EXPECT_EQ(game()->board().block(1)->col, 1) << "the cart stops at the returning block";
      run(1.0f);
      EXPECT_EQ(dialog(GameScene::kTagCompleted), nullptr) << "the level is not solved";
      EXPECT_EQ(stored("Level_4_complete"), -1);
      ASSERT_EQ(game()->listUserMove().size(), 1u);
      EXPECT_EQ(game()->listUserMove().back(), (Move{1, 1, kRight}));
      expectDrawnAsTheBoard();
    }
}

// Solved, Next: the board slides out for 0.6 s, the next one in for 0.4 s.
// A tap or a drag on a block drawn on its way reaches no block; once the
// board stands, it plays, and a hint solves it.
TEST_P(BoardTruth, TouchesWhileALevelSlidesOutOrInReachNoBlock) {
  struct Case {
    const char* what;
    float after;  // seconds after Next
    int tag;
    bool drag;
  };
  const Case cases[] = {
      {"a block sliding out", 0.3f, 2, true},         {"the cart sliding in", 0.65f, 1, false},
      {"the cart sliding in, later", 0.72f, 1, false}, {"the 3-block sliding in", 0.68f, 2, false},
      {"the 3-block dragged in", 0.8f, 2, true},
  };
  for (const Frames& f : frameRuns())
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + ", " + c.what);
      ASSERT_TRUE(open(kLevel));
      useFrames(f);
      sqliteDB::Share()->setBoolForKey("rate", true);  // no rating question over the board every eighth Next
      dragBlock(2, 3);
      dragBlock(1, 4);
      run(0.65f);
      AlertBox* done = dialog(GameScene::kTagCompleted);
      ASSERT_NE(done, nullptr);
      run(0.35f);
      pressItem(done->GetMenu()->getChildByTag(AlertBox::kButtonOk));
      const double next = now();
      runUntil(next + c.after);
      const engine::Vec2 drawn = worldCentre(block(c.tag));
      if (c.drag)
        drag(drawn, drawn + engine::Vec2{0, -300}, 3);
      else
        tap(drawn);
      runUntil(next + 1.6);
      EXPECT_EQ(game()->levelIndex, kLevel + 1);
      EXPECT_TRUE(game()->listUserMove().empty());
      EXPECT_EQ(game()->moveLabel->getString(), "Moves: 0");
      EXPECT_EQ(dialog(GameScene::kTagCompleted), nullptr);
      EXPECT_EQ(stored("Level_5_complete"), -1);
      EXPECT_FALSE(game()->isBoardLocked());
      expectDrawnAsTheBoard();
      for (BlockSprite* b : game()->blocks()) EXPECT_EQ(b->getPosition(), board_frame::cellCorner(b->startCol, b->startRow));

      // The board plays: a hint finds its two moves and plays them.
      PuzzleBase::getInstance()->saveTotalHint(1);
      pressButton(GameScene::kButtonHint);
      press(dialog(GameScene::kTagAskHint), AlertBox::kButtonOk);
      run(1.0f);
      EXPECT_EQ(game()->listUserMove().size(), 1u) << "the block out of the cart's way";
      EXPECT_EQ(game()->board().block(2)->row, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, BoardTruth, ::testing::Values(false, true), frameName);
