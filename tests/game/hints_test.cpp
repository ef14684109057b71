// The exit and hint buttons, their questions, and a hint's solution played on the board.
#include <iostream>
#include <sstream>

#include "core/puzzle_base.h"
#include "game/board_frame.h"
#include "storage/sqlite_db.h"
#include "tests/game/game_fixture.h"
#include "widgets/store_scene.h"

class Hints : public GameTest {
 protected:
  void askForHint() {
    pressButton(GameScene::kButtonHint);
    press(dialog(GameScene::kTagAskHint), AlertBox::kButtonOk);
  }
  bool blocked() const { return game()->getChildByTag(GameScene::kTagBlocker) != nullptr; }
  bool pointerOnCart() const { return game()->cart()->getChildByTag(BlockSprite::kTagHintPointer) != nullptr; }
};

// The tests that depend on time, with exact and with uneven frames.
using TimedHints = InFrames<Hints>;

TEST_P(TimedHints, AHintIsPaidAtOnceAndPlaysOneMoveEveryFourTenths) {
  ASSERT_TRUE(open(levels::kHint));
  askForHint();
  const double asked = now();  // the hint began with the tap on OK, a frame ago
  // Spent and saved before the search: the label and the store say 4 at once.
  EXPECT_EQ(game()->hintCountLabel->getString(), "4");
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("hint", -1), 4);
  EXPECT_TRUE(game()->hintUsed);
  ASSERT_TRUE(blocked());
  EXPECT_EQ(game()->getChildByTag(GameScene::kTagBlocker)->getLocalZOrder(), 100);
  ASSERT_EQ(game()->listUserMove().size(), 1u);
  const size_t total = game()->listUserMove().size() + game()->listMoveResolve().size();
  ASSERT_EQ(total, 2u) << "a shortest solution of this board has two moves";

  // Meanwhile no touch reaches the board or the buttons. A drag of three
  // steps, so that even with the longest frames it ends before the hint's
  // second move.
  const engine::Vec2 cartAt = block(1)->getPosition();
  drag(worldCentre(block(1)), worldCentre(block(1)) + engine::Vec2{100, 0}, 3);
  pressButton(GameScene::kButtonRestart);
  EXPECT_EQ(block(1)->getPosition(), cartAt);
  EXPECT_EQ(game()->listUserMove().size(), 1u);

  // Timed from the hint, so that the touches' frames add no error: between
  // the second move at 0.4 s and the end at 0.8 s ...
  runUntil(asked + 0.6);
  EXPECT_EQ(game()->listUserMove().size(), 2u);
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 2");
  EXPECT_TRUE(blocked());
  // ... and past the end.
  runUntil(asked + 1.0);
  EXPECT_FALSE(blocked());
  EXPECT_TRUE(pointerOnCart());
  EXPECT_TRUE(game()->undoItem->isEnabled());
  // The cart's path is clear: nothing covers row 2 right of it.
  for (int col = 2; col < 6; ++col) EXPECT_FALSE(game()->checkBlockExistIn(col, 2)) << col;
  EXPECT_EQ(effectsPlayed("cart.wav"), 3);  // k moves sound k + 1 times

  // Undo takes the hint's moves back one by one.
  for (int i = 0; i < 2; ++i) {
    pressItem(game()->undoItem);
    run(0.15f);
  }
  EXPECT_TRUE(game()->listUserMove().empty());
  for (BlockSprite* b : game()->blocks()) EXPECT_EQ(b->getPosition(), board_frame::cellCorner(b->startCol, b->startRow));
}

TEST_F(Hints, AHintPrintsNothingAndNeverReadsTheTerminal) {
  ASSERT_TRUE(open(levels::kHint));
  std::istringstream keys("abc");
  std::streambuf* terminal = std::cin.rdbuf(keys.rdbuf());
  testing::internal::CaptureStdout();
  askForHint();
  run(1.0f);  // the whole playback
  const std::string console = testing::internal::GetCapturedStdout();
  std::cin.rdbuf(terminal);
  EXPECT_EQ(keys.tellg(), 0) << "a hint took key presses from standard input";
  EXPECT_EQ(console, "") << "a hint wrote to standard output";
  EXPECT_EQ(game()->listUserMove().size(), 2u);
}

TEST_F(Hints, AHintOnAClearPathOnlyPointsAtTheCart) {
  ASSERT_TRUE(open(levels::kDrags + 2));  // the tutorial board, no tutorial
  dragBlock(2, 3);
  ASSERT_EQ(game()->listUserMove().size(), 1u);
  askForHint();
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("hint", -1), 4);
  EXPECT_EQ(game()->listUserMove().size(), 1u);
  EXPECT_FALSE(blocked());
  EXPECT_TRUE(pointerOnCart());
  // Restart takes the pointer away (once the question has gone).
  run(0.6f);
  pressButton(GameScene::kButtonRestart);
  EXPECT_FALSE(pointerOnCart());
}

// A phone's shell offers the store; a shell that sells no hint packs (the
// desktop's) says where they are sold instead of opening an empty store.
TEST_F(Hints, WithoutHintsTheStoreIsOfferedWhereHintPacksAreSold) {
  for (const bool sells : {true, false}) {
    SCOPED_TRACE(sells ? "phone" : "desktop");
    objCalls().sellsHintPacks = sells;
    PuzzleBase::getInstance()->saveTotalHint(0);
    ASSERT_TRUE(open(levels::kHint));
    EXPECT_EQ(game()->hintCountLabel->getString(), "0");
    pressButton(GameScene::kButtonHint);
    EXPECT_EQ(dialog(GameScene::kTagAskHint), nullptr);
    AlertBox* offer = dialog(GameScene::kTagBuyHint);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getType(), sells ? AlertTypeOkCancel : AlertTypeOk);
    EXPECT_EQ(offer->getMessage(), sells ? "Get more hints in the shop?" : "Hint packs are sold in the phone version.");
    press(offer, AlertBox::kButtonOk);
    run(0.6f);
    StoreScene* store = nullptr;
    for (engine::Node* child : game()->getChildren())
      if (auto* found = dynamic_cast<StoreScene*>(child)) store = found;
    EXPECT_EQ(store != nullptr, sells);
    if (store) {
      EXPECT_EQ(store->getLocalZOrder(), 10);
    }
    EXPECT_EQ(dialog(GameScene::kTagBuyHint), nullptr);
    EXPECT_TRUE(game()->listUserMove().empty());
  }
}

TEST_F(Hints, CancellingTheHintQuestionSpendsNothing) {
  ASSERT_TRUE(open(levels::kHint));
  pressButton(GameScene::kButtonHint);
  press(dialog(GameScene::kTagAskHint), AlertBox::kButtonCancel);
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("hint", -1), -1);
  EXPECT_FALSE(game()->hintUsed);
  EXPECT_TRUE(game()->listUserMove().empty());
}

TEST_F(Hints, ExitLeavesAtOnceWithoutMovesAndAsksWithThem) {
  ASSERT_TRUE(open(levels::kHint));
  dragBlock(3, 3);
  ASSERT_EQ(game()->listUserMove().size(), 1u);
  pressButton(GameScene::kButtonExit);
  press(dialog(GameScene::kTagQuit), AlertBox::kButtonCancel);
  EXPECT_FALSE(engine::Director::shared().hasEnded());
  run(0.6f);
  pressButton(GameScene::kButtonExit);
  press(dialog(GameScene::kTagQuit), AlertBox::kButtonOk);
  EXPECT_TRUE(engine::Director::shared().hasEnded()) << "the game was the only scene";

  ASSERT_TRUE(open(levels::kHint));
  pressButton(GameScene::kButtonExit);
  EXPECT_EQ(dialog(GameScene::kTagQuit), nullptr);
  EXPECT_TRUE(engine::Director::shared().hasEnded());
}

TEST_F(Hints, AQuestionHoldsTheClockAndTheHintCount) {
  ASSERT_TRUE(open(levels::kHint));
  run(1.05f);
  const float before = game()->elapsed;
  pressButton(GameScene::kButtonHint);
  PuzzleBase::getInstance()->saveTotalHint(9);
  run(3);
  EXPECT_FLOAT_EQ(game()->elapsed, before);
  EXPECT_EQ(game()->hintCountLabel->getString(), "5");
  press(dialog(GameScene::kTagAskHint), AlertBox::kButtonCancel);
  run(1.05f);
  EXPECT_GT(game()->elapsed, before);
  EXPECT_EQ(game()->hintCountLabel->getString(), "9");
}

INSTANTIATE_TEST_SUITE_P(Frames, TimedHints, ::testing::Values(false, true), frameName);
