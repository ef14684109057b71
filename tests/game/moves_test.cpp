// Dragging blocks within their free range, snapping, the move history, undo and restart.
#include "core/puzzle_base.h"
#include "game/board_frame.h"
#include "tests/game/game_fixture.h"

class Moves : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(open(levels::kDrags));
  }
  engine::Vec2 corner(int tag) { return block(tag)->getPosition(); }
  size_t moves() const { return game()->listUserMove().size(); }
};

// The tests that depend on time, with exact and with uneven frames.
using TimedMoves = InFrames<Moves>;

TEST_F(Moves, FreeRangeOfEachBlock) {
  struct Case {
    int tag;
    float min, max;
  };
  const Case cases[] = {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 3}, {5, 0, 2}, {6, 0, 0}, {7, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    game()->calculateRangeMove(block(c.tag));
    EXPECT_FLOAT_EQ(game()->rangeMin, c.min);
    EXPECT_FLOAT_EQ(game()->rangeMax, c.max);
  }
}

TEST_F(Moves, BlocksStandAtTheirCells) {
  for (BlockSprite* b : game()->blocks()) {
    SCOPED_TRACE(b->getTag());
    EXPECT_EQ(b->getPosition(), board_frame::cellCorner(b->startCol, b->startRow));
    EXPECT_EQ(b->getAnchorPoint(), (engine::Vec2{0, 1}));
  }
  EXPECT_EQ(board_frame::cellCorner(0, 0), (engine::Vec2{50, 925}));
}

TEST_F(Moves, AHemmedInBlockIsNotPickedUp) {
  for (int tag : {6, 7}) {
    SCOPED_TRACE(tag);
    const engine::Vec2 before = corner(tag);
    dragBlock(tag, -2);
    EXPECT_EQ(corner(tag), before);
    EXPECT_EQ(game()->selectedBlock, nullptr);
  }
  EXPECT_EQ(moves(), 0u);
  EXPECT_EQ(effectsPlayed("cart.wav"), 0);  // no claimed touch, no release sound
}

TEST_F(Moves, DragsSnapAndRecordOneMoveEach) {
  struct Case {
    const char* what;
    int tag;
    float cells;  // + right / down
    int col, row;
    Move recorded;  // blockId -1: nothing recorded
  };
  const Case cases[] = {
      {"stops at its neighbour", 5, 5, 2, 4, {5, 1, kRight}},
      {"back over two cells is one move", 5, -2, 0, 4, {5, 2, kLeft}},
      {"half-way goes right", 3, 0.5f, 1, 0, {3, 1, kRight}},
      {"half-way goes up", 4, -1.5f, 5, 1, {4, 2, kUp}},
      {"just short of half-way stays", 4, 0.45f, 5, 1, {-1, 0, 0}},
      {"a drag ending at its start is no move", 1, 0, 0, 2, {-1, 0, 0}},
  };
  size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockSprite* b = block(c.tag);
    const engine::Vec2 from = worldCentre(b);
    const float d = 100 * c.cells;
    drag(from, b->getDirection() == Horizontal ? engine::Vec2{from.x + d, from.y} : engine::Vec2{from.x, from.y - d});
    EXPECT_EQ(b->col, c.col);
    EXPECT_EQ(b->row, c.row);
    run(0.1f);  // it settles into the cell
    EXPECT_EQ(b->getPosition(), board_frame::cellCorner(c.col, c.row));
    if (c.recorded.blockId != -1) {
      ++expected;
      ASSERT_EQ(moves(), expected);
      EXPECT_EQ(game()->listUserMove().back(), c.recorded);
    }
    EXPECT_EQ(moves(), expected);
    EXPECT_EQ(game()->moveLabel->getString(), "Moves: " + std::to_string(expected));
  }
  // Every release sounds, also those that moved nothing.
  EXPECT_EQ(effectsPlayed("cart.wav"), int(std::size(cases)));
}

// Pushed against a neighbour and pulled back, a block turns when the finger
// does: the point where it was grabbed stays under the finger wherever its
// free range lets it.
TEST_F(Moves, AfterOvershootingAWallTheBlockComesBackUnderTheFinger) {
  struct Case {
    const char* what;
    int tag;
    float past;  // cells the finger goes beyond the wall; + right / down
    float back;  // cells it then comes back
    int col, row;
    Move recorded;
  };
  const Case cases[] = {
      // Range 0-2 from column 1: it stops at 2, and back 2.7 cells it is at 1.3.
      {"horizontal, against its neighbour", 5, 3, 2.7f, 1, 4, {-1, 0, 0}},
      // Range 0-3 from row 3, the bottom: down 2 it does not move, up 3 from there it is at row 2.
      {"vertical, against the floor", 4, 2, 3, 5, 2, {4, 1, kUp}},
  };
  engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
  size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockSprite* b = block(c.tag);
    const bool horizontal = b->getDirection() == Horizontal;
    const engine::Vec2 axis = horizontal ? engine::Vec2{100, 0} : engine::Vec2{0, -100};
    const engine::Vec2 grab = worldCentre(b), start = b->getPosition();
    touches.touchBegan(1, grab);
    for (int i = 1; i <= 12; ++i) {
      touches.touchMoved(1, grab + axis * (c.past * float(i) / 12));
      run(1.0f / 60);
    }
    EXPECT_NE(b->getPosition(), start + axis * c.past) << "held by the wall";
    engine::Vec2 finger;
    for (int i = 1; i <= 12; ++i) {
      finger = grab + axis * (c.past - c.back * float(i) / 12);
      touches.touchMoved(1, finger);
      run(1.0f / 60);
    }
    // Back within the range: the grabbed point is under the finger again.
    EXPECT_FLOAT_EQ(b->getPositionX() - finger.x, start.x - grab.x);
    EXPECT_FLOAT_EQ(b->getPositionY() - finger.y, start.y - grab.y);
    touches.touchEnded(1, finger);
    run(1.0f / 60);
    EXPECT_EQ(b->col, c.col);
    EXPECT_EQ(b->row, c.row);
    if (c.recorded.blockId != -1) {
      ASSERT_EQ(moves(), ++expected);
      EXPECT_EQ(game()->listUserMove().back(), c.recorded);
    }
    EXPECT_EQ(moves(), expected);
    run(0.1f);
    EXPECT_EQ(b->getPosition(), board_frame::cellCorner(c.col, c.row));
  }
}

// A released block settles into its cell in about 0.1 s; the move, its
// sound and the board's cells are taken at the release.
TEST_P(TimedMoves, AReleasedBlockSettlesIntoItsCellWithTheMoveAlreadyRecorded) {
  BlockSprite* b = block(5);
  const engine::Vec2 from = worldCentre(b);
  engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
  touches.touchBegan(1, from);
  touches.touchMoved(1, {from.x + 70, from.y});
  run(1.0f / 60);
  touches.touchEnded(1, {from.x + 70, from.y});
  EXPECT_EQ(b->col, 2);
  ASSERT_EQ(moves(), 1u);
  EXPECT_EQ(game()->listUserMove().back(), (Move{5, 1, kRight}));
  EXPECT_EQ(effectsPlayed("cart.wav"), 1);
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 1");
  EXPECT_FALSE(game()->checkBlockExistIn(1, 4)) << "the cell it left is free at once";
  EXPECT_TRUE(game()->checkBlockExistIn(4, 4));
  const float target = board_frame::cellCorner(2, 4).x;
  EXPECT_FLOAT_EQ(b->getPositionX(), target - 30) << "drawn where it was let go";
  run(0.05f);
  EXPECT_GT(b->getPositionX(), target - 30);
  EXPECT_LT(b->getPositionX(), target);
  // With uneven frames the two waits may each end up to half a frame short.
  run(0.06f + frameSlack());
  EXPECT_EQ(b->getPosition(), board_frame::cellCorner(2, 4));

  // Caught again while it settles, it stays under the finger.
  dragBlock(5, -2);
  touches.touchBegan(1, worldCentre(b));
  run(0.05f);
  const engine::Vec2 held = b->getPosition();
  run(0.1f);
  EXPECT_EQ(b->getPosition(), held);
  touches.touchEnded(1, worldCentre(b));
}

TEST_F(Moves, UndoTakesMovesBackOneByOne) {
  EXPECT_FALSE(game()->undoItem->isEnabled());
  EXPECT_FALSE(game()->restartItem->isEnabled());
  dragBlock(5, 2);
  dragBlock(4, 2);  // down: already at the bottom of its range, no move
  dragBlock(3, 1);
  ASSERT_EQ(moves(), 2u);
  EXPECT_TRUE(game()->undoItem->isEnabled());
  EXPECT_TRUE(game()->restartItem->isEnabled());

  pressItem(game()->undoItem);
  run(0.05f);
  EXPECT_NE(corner(3), board_frame::cellCorner(0, 0)) << "undo moves in 0.1 s, not at once";
  run(0.1f);
  EXPECT_EQ(corner(3), board_frame::cellCorner(0, 0));
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 1");
  EXPECT_TRUE(game()->undoItem->isEnabled());

  pressItem(game()->undoItem);
  run(0.15f);
  EXPECT_EQ(corner(5), board_frame::cellCorner(1, 4));
  EXPECT_EQ(block(5)->col, 1);
  EXPECT_EQ(moves(), 0u);
  EXPECT_FALSE(game()->undoItem->isEnabled());
  EXPECT_FALSE(game()->restartItem->isEnabled());
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 0");
  EXPECT_EQ(effectsPlayed("click.wav"), 2);
}

TEST_P(TimedMoves, RestartPutsEveryBlockBackAndResetsTheClock) {
  run(2.05f);
  dragBlock(5, 2);
  dragBlock(3, 1);
  dragBlock(4, -3);
  ASSERT_EQ(moves(), 3u);
  const float before = game()->elapsed;
  ASSERT_GT(before, 1.5f);
  pressButton(GameScene::kButtonRestart);
  run(0.15f);
  for (BlockSprite* b : game()->blocks()) {
    SCOPED_TRACE(b->getTag());
    EXPECT_EQ(b->getPosition(), board_frame::cellCorner(b->startCol, b->startRow));
  }
  EXPECT_EQ(moves(), 0u);
  EXPECT_FALSE(game()->undoItem->isEnabled());
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 0");
  EXPECT_FLOAT_EQ(game()->elapsed, 0);
  EXPECT_EQ(game()->timeLabel->getString(), "00:00");
  run(1.05f);
  EXPECT_NEAR(game()->elapsed, 1.0f, 0.05f);
}

TEST_F(Moves, UndoWithNothingToUndoOnlyClicks) {
  const engine::Vec2 before = corner(5);
  game()->menuUndoCallback(game()->undoItem);
  EXPECT_EQ(corner(5), before);
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 0");
  EXPECT_EQ(effectsPlayed("click.wav"), 1);
}

// Moving a block by whole cells without a finger (the keys' way) is a
// release: the free range bounds it, one move is recorded, "cart.wav" plays.
TEST_F(Moves, SlideBlockMovesByCellsAsAReleaseDoes) {
  struct Case {
    const char* what;
    int tag, cells;
    bool taken;
    int col, row;
    Move recorded;  // blockId -1: nothing recorded
  };
  const Case cases[] = {
      {"right, stopped by its neighbour", 5, 5, true, 2, 4, {5, 1, kRight}},
      {"left, stopped by the edge", 5, -9, true, 0, 4, {5, 2, kLeft}},
      {"up three rows", 4, -3, true, 5, 0, {4, 3, kUp}},
      {"hemmed in: a release that moves nothing", 6, 1, true, 0, 5, {-1, 0, 0}},
      {"no such block", 99, 1, false, 0, 0, {-1, 0, 0}},
  };
  size_t expected = 0;
  int sounds = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game()->slideBlock(c.tag, c.cells), c.taken);
    if (c.taken) {
      ++sounds;
      EXPECT_EQ(game()->board().block(c.tag)->col, c.col);
      EXPECT_EQ(game()->board().block(c.tag)->row, c.row);
      run(0.15f);
      EXPECT_EQ(corner(c.tag), board_frame::cellCorner(c.col, c.row)) << "drawn where the board has it";
    }
    if (c.recorded.blockId != -1) {
      ASSERT_EQ(moves(), ++expected);
      EXPECT_EQ(game()->listUserMove().back(), c.recorded);
    }
    EXPECT_EQ(moves(), expected);
    EXPECT_EQ(effectsPlayed("cart.wav"), sounds);
  }
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 3");

  // With a question open the board takes no key.
  pressButton(GameScene::kButtonExit);
  ASSERT_NE(dialog(GameScene::kTagQuit), nullptr);
  EXPECT_FALSE(game()->slideBlock(3, 1));
  EXPECT_EQ(moves(), 3u);
}

TEST_F(Moves, SlideBlockEndsTheLevelAtTheExitOnce) {
  ASSERT_TRUE(open(levels::kDrags + 2));  // the tutorial board, no tutorial
  EXPECT_TRUE(game()->slideBlock(2, 3));
  EXPECT_TRUE(game()->slideBlock(1, 4));
  EXPECT_TRUE(game()->isBoardLocked()) << "the cart drives out";
  EXPECT_FALSE(game()->slideBlock(1, -1));
  run(0.65f);
  EXPECT_NE(dialog(GameScene::kTagCompleted), nullptr);
  EXPECT_EQ(moves(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Frames, TimedMoves, ::testing::Values(false, true), frameName);
