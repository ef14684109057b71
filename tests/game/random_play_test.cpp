// A random player: taps, drags, undo, restart, hints and the answers to the
// game's questions, many of them while blocks are still moving (an undo, a
// restart, a hint, a settle, the drive-out, the slide out and in), on several
// levels. Its reference is the start of the level with the recorded moves
// replayed under the rules; after every frame on which the blocks stand
// still, the drawn board is that position.
#include <climits>
#include <random>

#include "core/board_text.h"
#include "core/live_board.h"
#include "core/puzzle_base.h"
#include "core/solver.h"
#include "game/board_frame.h"
#include "storage/sqlite_db.h"
#include "tests/game/game_fixture.h"

namespace {

// Levels without the tutorial, each solvable; the player goes on to the next
// ones by itself.
constexpr int kLevels[] = {levels::kDrags, levels::kHint, 3, 7};
constexpr int kActionsPerSeed = 150;

}  // namespace

class RandomPlay : public InFrames<GameTest> {
 protected:
  // One frame, then the checks.
  void frame() {
    run(0.001f);
    check();
  }
  void frames(float seconds) {
    const double end = now() + seconds;
    while (now() < end && !engine::Director::shared().hasEnded()) frame();
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random); }

  void openLevel(int index) {
    ASSERT_TRUE(open(index));
    sqliteDB::Share()->setBoolForKey("rate", true);  // the rating question only hides the board
    seenDialog = nullptr;
  }
  // The level's start and its fewest moves to the exit (the solver's to a
  // clear path, then the cart's own slide); a level without a solution (the
  // drag tests' board) must never end.
  void learnLevel(int index) {
    if (index == levelKnown) return;
    PuzzleBase* puzzles = PuzzleBase::getInstance();
    puzzles->getDataAtIndex(index);
    start.clear();
    int id = 1;
    for (const BoardEntry& entry : puzzles->boardEntries) start.push_back(blockOfEntry(entry, id++));
    const Solution solution = findSolution(start);
    ASSERT_NE(solution.status, SolveStatus::kInvalidBlocks) << formatBoardText(start) << " of level " << index;
    minimum = solution.status != SolveStatus::kSolved ? INT_MAX
                                                       : int(solution.moves.size()) + (LiveBoard(start).isWon() ? 0 : 1);
    levelKnown = index;
  }

  // The level's start with every recorded move replayed; each must keep the rules.
  LiveBoard reference() {
    LiveBoard board(start);
    int n = 0;
    for (const Move& m : game()->listUserMove()) {
      ++n;
      EXPECT_TRUE(board.apply(m)) << "recorded move " << n << " (" << m.blockId << " " << m.distance << " "
                                  << m.direction << ") breaks the rules on " << board.boardText();
    }
    return board;
  }

  bool settled() const {
    if (game()->isBoardLocked() || game()->selectedBlock) return false;
    for (BlockSprite* b : game()->blocks())
      if (b->getNumberOfRunningActions() > 0 || !b->isVisible()) return false;
    return true;
  }

  void check() {
    if (engine::Director::shared().hasEnded() || !game() || HasFatalFailure()) return;
    learnLevel(game()->levelIndex);
    ++framesRun;
    if (AlertBox* done = dialog(GameScene::kTagCompleted); done && done != seenDialog) {
      seenDialog = done;
      ++completions;
      const int moves = int(game()->listUserMove().size());
      EXPECT_GE(moves, minimum) << "solved below the level's minimum";
      EXPECT_TRUE(reference().isWon()) << "solved, but the recorded moves do not lead to the exit";
    }
    if (!settled()) return;
    ++settledFrames;
    const LiveBoard board = reference();
    EXPECT_EQ(checkBlocks(board.blocks()), std::nullopt) << board.boardText();
    auto was = start.begin();
    for (const Block& b : board.blocks()) {
      EXPECT_EQ(b.horizontal ? b.row : b.col, was->horizontal ? was->row : was->col) << "block " << b.id << " off its axis";
      ++was;
      BlockSprite* sprite = block(b.id);
      ASSERT_NE(sprite, nullptr) << b.id;
      EXPECT_EQ(sprite->getPosition(), board_frame::cellCorner(b.col, b.row))
          << "block " << b.id << " drawn away from its cell " << b.col << "," << b.row << " on " << board.boardText();
    }
    EXPECT_EQ(game()->board().boardText(), board.boardText()) << "the game's board is not the recorded one";
  }

  // A point on a random cell, or on a block as it is drawn now.
  engine::Vec2 somewhere() {
    std::vector<BlockSprite*> all = game()->blocks();
    if (!all.empty() && chance(0.5)) {
      const engine::Vec2 centre = worldCentre(all[size_t(pick(0, int(all.size()) - 1))]);
      return {centre.x + float(pick(-30, 30)), centre.y + float(pick(-30, 30))};
    }
    const engine::Vec2 cell = board_frame::cellCentre(pick(-1, 6), pick(-1, 6));
    return game()->convertToWorldSpace({cell.x + float(pick(-49, 49)), cell.y + float(pick(-49, 49))});
  }

  // A drag from somewhere, or of the cart toward the exit (which, after a
  // hint or with luck, ends the level).
  void randomDrag(bool cartOut) {
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    BlockSprite* cart = game()->cart();
    if (cartOut && !cart) return;
    const engine::Vec2 from = cartOut ? worldCentre(cart) : somewhere();
    const float along = cartOut ? 500 : float(pick(-500, 500));
    const engine::Vec2 to =
        cartOut || chance(0.5) ? engine::Vec2{from.x + along, from.y} : engine::Vec2{from.x, from.y + along};
    const int steps = pick(1, 8);
    touches.touchBegan(1, from);
    for (int i = 1; i <= steps; ++i) {
      const float f = float(i) / float(steps);
      touches.touchMoved(1, from + (to - from) * f);
      frame();
      if (engine::Director::shared().hasEnded()) return;
    }
    if (chance(0.1))
      touches.touchCancelled(1, to);
    else
      touches.touchEnded(1, to);
  }

  void randomTap() {
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    const engine::Vec2 at = somewhere();
    touches.touchBegan(1, at);
    touches.touchEnded(1, at);
  }

  // Answers an open question once it has slid in: one of its buttons.
  bool answerQuestion() {
    for (int tag = GameScene::kTagAskHint; tag <= GameScene::kTagCompleted; ++tag) {
      AlertBox* alert = dialog(tag);
      if (!alert) continue;
      frames(0.35f);
      if (engine::Director::shared().hasEnded() || !alert->GetMenu()) return true;
      int button = chance(0.6) ? AlertBox::kButtonOk : AlertBox::kButtonCancel;
      if (tag == GameScene::kTagCompleted && chance(0.25)) button = GameScene::kButtonReplay;
      if (engine::Node* item = alert->GetMenu()->getChildByTag(button)) tap(worldCentre(item));
      check();
      return true;
    }
    return false;
  }

  void act() {
    if (answerQuestion()) return;
    const int what = pick(0, 99);
    if (what < 40) {
      randomDrag(false);
    } else if (what < 47) {
      randomDrag(true);
    } else if (what < 65) {
      randomTap();
    } else if (what < 77) {
      pressItem(game()->undoItem);
    } else if (what < 83) {
      pressButton(GameScene::kButtonRestart);
    } else if (what < 90) {
      PuzzleBase::getInstance()->saveTotalHint(3);  // so that the question is the hint's, not the store's
      pressButton(GameScene::kButtonHint);
    } else if (what < 91) {
      pressButton(GameScene::kButtonExit);
    } else {
      frames(float(pick(0, 600)) / 1000);
    }
    // Most actions follow at once: on blocks still moving.
    for (int n = pick(0, 3); n > 0; --n) frame();
  }

  std::mt19937 random;
  BlockList start;
  int levelKnown = -1, minimum = 0;
  const AlertBox* seenDialog = nullptr;
  int completions = 0, framesRun = 0, settledFrames = 0;
};

TEST_P(RandomPlay, TheDrawnBoardIsAlwaysTheRecordedOne) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    random.seed(seed);
    if (GetParam()) useUnevenFrames(0.004f, kLongestUnevenFrame, seed);
    openLevel(kLevels[seed % std::size(kLevels)]);
    for (int i = 0; i < kActionsPerSeed && !HasFailure(); ++i) {
      if (engine::Director::shared().hasEnded()) openLevel(kLevels[size_t(pick(0, int(std::size(kLevels)) - 1))]);
      act();
      frame();
    }
    frames(1.0f);
    ASSERT_FALSE(HasFailure());
  }
  // The player met the cases it is for: many boards at rest, and completions.
  EXPECT_GT(settledFrames, 1000);
  EXPECT_GT(completions, 20);
  std::cout << framesRun << " frames, " << settledFrames << " at rest, " << completions << " completions\n";
}

INSTANTIATE_TEST_SUITE_P(Frames, RandomPlay, ::testing::Values(false, true), frameName);
