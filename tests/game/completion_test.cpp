// The end of a level: the drive-out, the stars, the save, next level, back and replay.
#include <algorithm>

#include "core/puzzle_base.h"
#include "engine/render/label.h"
#include "engine/render/scale9_sprite.h"
#include "game/board_frame.h"
#include "storage/sqlite_db.h"
#include "game_paths.h"
#include "tests/game/game_fixture.h"
#include "tests/headless/screen_boxes.h"
#include "text/localized_string.h"

namespace {

// A plain level with the tutorial board (minimum 2), far from the tutorial and a pack's end.
constexpr int kLevel = 3;

// One drag counts as one move however many cells it covers. Positive cells go right or down,
// negative ones left or up.
struct Drag {
  int tag, cells;
};
// The tutorial board solved in two moves: the block down, the cart out.
const std::vector<Drag> kShortest = {{2, 3}, {1, 4}};

}  // namespace

// Plays a small board to its end and follows what comes after: the cart's 0.6 s drive-out, the
// dialog with its stars, the saved values and the way to the next level. Tests go through open(),
// then play() or solve(), then a button of the dialog, and check the scene between timed runs. The
// waits are chosen just before or just after a step is due, so changing a duration in the game
// means changing them too.
class Completion : public GameTest {
 protected:
  void play(const std::vector<Drag>& drags) {
    for (const Drag& d : drags) dragBlock(d.tag, d.cells);
  }
  // Plays the shortest way and waits for the dialog.
  AlertBox* solve() {
    // The 0.65 s just covers the drive-out. If the moves did not solve the board, the result is
    // null.
    play(kShortest);
    run(0.65f);
    return dialog(GameScene::kTagCompleted);
  }
  // The default of -1 tells a key that was never saved from a stored 0.
  int stored(const std::string& key) { return sqliteDB::Share()->getIntegerForKey(key.c_str(), -1); }
  // Stars at full size: each sits on an empty star (opacity 180) with tag -1.
  int fullStars(AlertBox* alert) {
    int count = 0;
    for (engine::Node* child : alert->getChildren())
      if (child->getOpacity() == 180)
        if (engine::Node* full = child->getChildByTag(-1)) count += full->getScale() == 1;
    // A star still growing has another scale and is not counted, so the number is right only after
    // the star animation has finished.
    return count;
  }
};

// The tests that depend on time, with exact and with uneven frames.
using TimedCompletion = InFrames<Completion>;

TEST_F(Completion, StarsByTheRule) {
  struct Case {
    int moves, minimum, stars;
  };
  // Three stars up to the minimum, two up to three moves above it, one beyond that. With a minimum
  // of 5, 8 moves still earn two stars and 9 only one.
  const Case cases[] = {{5, 5, 3}, {2, 5, 3}, {6, 5, 2}, {8, 5, 2}, {9, 5, 1}, {40, 5, 1}};
  for (const Case& c : cases) EXPECT_EQ(GameScene::starsFor(c.moves, c.minimum), c.stars) << c.moves;
}

TEST_P(TimedCompletion, TheDialogShowsTheResultAndTheStoreKeepsIt) {
  struct Case {
    const char* what;
    std::vector<Drag> drags;
    int stars;
    float advertAfter;  // seconds after the dialog opens
  };
  const Case cases[] = {
      {"minimum", kShortest, 3, 2.5f},
      {"one more", {{1, 1}, {2, 3}, {1, 3}}, 2, 2.0f},
      {"five more", {{2, 1}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 1, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(open(kLevel));
    objCalls() = {};
    audio().clearCalls();
    play(c.drags);
    EXPECT_TRUE(game()->isBoardLocked());
    // The cart drove out from the last release, a frame ago. The waits are
    // timed from here, a frame earlier or later with uneven frames: the
    // release and the frame that ends a wait may each fall a frame off.
    const double released = now();
    runUntil(released + 0.55 - frameSlack());
    EXPECT_EQ(dialog(GameScene::kTagCompleted), nullptr) << "the cart drives out for 0.6 s first";
    runUntil(released + 0.65 + frameSlack());
    AlertBox* done = dialog(GameScene::kTagCompleted);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getLocalZOrder(), 10);
    EXPECT_EQ(effectsPlayed("solved.mp3"), 1);
    const int moves = int(c.drags.size());
    EXPECT_NE(done->getMessage().find("Moves: " + std::to_string(moves) + "\nMin: 2"), std::string::npos)
        << done->getMessage();
    EXPECT_EQ(stored("Level_4_stars"), c.stars);
    EXPECT_EQ(stored("currentLevel"), kLevel + 1);
    EXPECT_TRUE(apprentice[kLevel].complete);

    runUntil(released + 0.55 + c.advertAfter - frameSlack());
    EXPECT_TRUE(objCalls().interstitials.empty());
    runUntil(released + 0.7 + c.advertAfter + frameSlack());
    EXPECT_EQ(objCalls().interstitials, std::vector<int>{120});
    EXPECT_EQ(fullStars(done), c.stars);
    EXPECT_EQ(effectsPlayed("coin_sound.mp3"), c.stars);
  }
}

namespace {

engine::Rect inset(const engine::Rect& r, float by) {
  return {r.minX() + by, r.minY() + by, r.size.width - 2 * by, r.size.height - 2 * by};
}

}  // namespace

// The title, the stars and the message lie within the dialog, clear of its
// edge, on a short and a tall window and in both languages.
TEST_F(Completion, TheDialogHoldsItsTitleStarsAndMessage) {
  struct Setting {
    int width, height, language;
    const char* table;
  };
  for (const Setting& s : {Setting{700, 1150, 0, "StringEN.txt"}, Setting{720, 1280, 0, "StringEN.txt"},
                           Setting{700, 1150, 2, "StringTC.txt"}, Setting{720, 1280, 2, "StringTC.txt"}}) {
    SCOPED_TRACE(testing::Message() << s.table << " " << s.width << "x" << s.height);
    useFrame(s.width, s.height);
    LocalizedString::Create(s.language, s.table);
    ASSERT_TRUE(open(kLevel));
    AlertBox* done = solve();
    ASSERT_NE(done, nullptr);
    run(2);  // slid in, every star popped
    const engine::Node* body = done->GetDLG();
    ASSERT_NE(body, nullptr);
    const engine::Rect bodyBox = worldBox(body);
    // msg_bound.png draws its edge within 10 points of its border.
    const engine::Rect inside = inset(bodyBox, 10);
    const engine::Node* plaque = nullptr;
    const engine::Label* title = nullptr;
    int stars = 0;
    for (engine::Node* child : done->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) title = label;
      if (dynamic_cast<engine::Scale9Sprite*>(child)) plaque = child;
      if (dynamic_cast<engine::Sprite*>(child) && child->getOpacity() == 180) {  // an empty star
        ++stars;
        EXPECT_TRUE(holds(inside, worldBox(child))) << "star " << stars;
      }
    }
    EXPECT_EQ(stars, 3);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(plaque, nullptr);
    const engine::Rect plaqueBox = worldBox(plaque);
    EXPECT_TRUE(holds(inset(plaqueBox, 5), worldBox(title))) << "the title lies on its plaque, clear of its edge";
    EXPECT_GT(plaqueBox.maxY(), bodyBox.maxY());
    EXPECT_LT(plaqueBox.minY(), bodyBox.maxY()) << "the plaque rises from the body";
    EXPECT_LE(plaqueBox.maxY(), float(engine::Director::shared().getWinSize().height));
    const engine::Label* message = nullptr;
    for (engine::Node* child : body->getChildren())
      for (engine::Node* grandchild : child->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(grandchild)) message = label;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), done->getMessage());
    EXPECT_TRUE(holds(inside, worldBox(message))) << "the message keeps clear of the body's edge";
  }
}

// The cart drives out of sight in its 0.6 s: 300 points past the exit, and on
// a wide or square window (a wide design area) on until it has left the
// visible area, instead of standing beside the board under the dialog.
TEST_F(Completion, TheCartDrivesOutOfSight) {
  struct Case {
    int width, height;
    float pastExit;  // 0: whatever takes it out of sight
  };
  for (const Case& c : {Case{700, 1150, 300}, Case{720, 1280, 300}, Case{1280, 720, 0}, Case{900, 900, 0}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    useFrame(c.width, c.height);
    ASSERT_TRUE(open(kLevel));
    ASSERT_NE(solve(), nullptr) << "the dialog comes when the drive-out ends";
    const engine::Director& director = engine::Director::shared();
    const float visibleRight = director.getVisibleOrigin().x + director.getVisibleSize().width;
    const BlockSprite* theCart = game()->cart();
    ASSERT_NE(theCart, nullptr);
    EXPECT_GE(worldBox(theCart).minX(), visibleRight);
    if (c.pastExit > 0) {
      EXPECT_FLOAT_EQ(theCart->getPositionX(), board_frame::cellCorner(4, 2).x + c.pastExit);
    }
  }
}

TEST_F(Completion, TheLevelEndsOnceEvenIfTheCartIsGrabbedOnItsWayOut) {
  ASSERT_TRUE(open(kLevel));
  play(kShortest);
  run(0.2f);
  // The cart is still on the board, moving: nothing may start a second ending.
  dragBlock(1, -2);
  dragBlock(1, 1);
  pressItem(game()->undoItem);
  pressButton(GameScene::kButtonRestart);
  pressButton(GameScene::kButtonHint);
  EXPECT_EQ(dialog(GameScene::kTagAskHint), nullptr);
  EXPECT_EQ(game()->listUserMove().size(), 2u);
  run(1.5f);
  int dialogs = 0;
  for (engine::Node* child : game()->getChildren()) dialogs += child->getTag() == GameScene::kTagCompleted;
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(effectsPlayed("solved.mp3"), 1);
  EXPECT_EQ(stored("Level_4_stars"), 3);
}

TEST_P(TimedCompletion, OkSlidesToTheNextLevel) {
  ASSERT_TRUE(open(kLevel));
  run(3.05f);
  press(solve(), AlertBox::kButtonOk);
  EXPECT_FLOAT_EQ(game()->elapsed, 0) << "the clock starts again";
  EXPECT_FALSE(block(1)->isVisible()) << "the cart is hidden at once";
  const float blockX = block(2)->getPositionX();
  run(0.3f);
  EXPECT_LT(block(2)->getPositionX(), blockX);
  run(0.35f);
  // The next level is laid out, sliding in from the right for 0.4 s.
  EXPECT_EQ(game()->levelIndex, kLevel + 1);
  EXPECT_EQ(game()->levelLabel->getString(), "Level 5");
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 0");
  EXPECT_GT(block(2)->getPositionX(), board_frame::cellCorner(3, 0).x);
  // With uneven frames each slide may end up to a frame late, and each wait end
  // up to half a frame short.
  run(0.45f + frameSlack());
  for (BlockSprite* b : game()->blocks()) EXPECT_EQ(b->getPosition(), board_frame::cellCorner(b->startCol, b->startRow));
  EXPECT_FALSE(game()->isBoardLocked());
  EXPECT_EQ(stored("currentLevel"), kLevel + 1);
  // The new level plays.
  play(kShortest);
  run(0.65f);
  EXPECT_NE(dialog(GameScene::kTagCompleted), nullptr);
  EXPECT_EQ(stored("Level_5_stars"), 3);
}

TEST_F(Completion, AHintCountsOnlyForItsOwnLevel) {
  ASSERT_TRUE(open(kLevel));
  pressButton(GameScene::kButtonHint);
  press(dialog(GameScene::kTagAskHint), AlertBox::kButtonOk);
  // The hint makes the first move, the block down, during this time. Only the cart's four cells
  // are left to drag.
  run(2);
  dragBlock(1, 4);
  run(0.65f);
  AlertBox* done = dialog(GameScene::kTagCompleted);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(stored("hints_count1"), 1);
  // Replay keeps the flag: the replayed level counts as hinted again ...
  press(done, GameScene::kButtonReplay);
  EXPECT_TRUE(game()->hintUsed);
  // The board must be back in place before solve() drags its blocks.
  run(0.6f);
  press(solve(), AlertBox::kButtonOk);
  EXPECT_EQ(stored("hints_count1"), 2);
  // ... the next level clears it, so its completion is saved without one.
  run(1.2f);
  EXPECT_FALSE(game()->hintUsed);
  ASSERT_NE(solve(), nullptr);
  EXPECT_EQ(stored("hints_count1"), 2);
}

// A replay is a play of its own: its clock starts from zero, so the pack's
// play time is the sum of the completions' times and the level's time is
// that of the completion with the fewest moves.
TEST_P(TimedCompletion, ReplayPutsTheBoardBackAndStartsTheClockFromZero) {
  ASSERT_TRUE(open(kLevel));
  run(2.05f);
  play({{1, 1}, {2, 3}, {1, 3}});
  run(0.65f);
  AlertBox* done = dialog(GameScene::kTagCompleted);
  ASSERT_NE(done, nullptr);
  const int first = stored("Level_4_time");
  ASSERT_GE(first, 2);
  ASSERT_EQ(stored("play_time1"), first);
  press(done, GameScene::kButtonReplay);
  const double replayedAt = now();
  EXPECT_EQ(effectsPlayed("click.wav"), 2) << "the replay button clicks, and so does the dialog";
  run(0.15f);
  for (BlockSprite* b : game()->blocks()) EXPECT_EQ(b->getPosition(), board_frame::cellCorner(b->startCol, b->startRow));
  EXPECT_TRUE(game()->listUserMove().empty());
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 0");
  EXPECT_FALSE(game()->undoItem->isEnabled());
  EXPECT_FALSE(game()->restartItem->isEnabled());
  EXPECT_EQ(game()->timeLabel->getString(), "00:00");
  EXPECT_LT(game()->elapsed, 1.0f);
  run(1.05f);
  EXPECT_EQ(game()->playedSeconds(), 1);
  // The board plays again, in fewer moves.
  play(kShortest);
  run(0.65f);
  EXPECT_NE(dialog(GameScene::kTagCompleted), nullptr);
  const int again = int(game()->playedSeconds());
  EXPECT_LE(again, int(now() - replayedAt)) << "only the replay's own time";
  EXPECT_EQ(stored("Level_4_min_move"), 2);
  EXPECT_EQ(stored("Level_4_time"), again);
  EXPECT_EQ(stored("play_time1"), first + again);
}

TEST_F(Completion, CancelAndTheLastLevelOfAPackLeaveTheGame) {
  ASSERT_TRUE(open(kLevel));
  press(solve(), AlertBox::kButtonCancel);
  EXPECT_TRUE(engine::Director::shared().hasEnded());

  ASSERT_TRUE(open(levels::kLastOfPack));
  press(solve(), AlertBox::kButtonOk);
  EXPECT_TRUE(engine::Director::shared().hasEnded());
  // There is no next level to move on to, so the index stays on the level just solved.
  EXPECT_EQ(stored("currentLevel"), levels::kLastOfPack);
}

TEST_F(Completion, ALevelOfTheCartAloneGoesOnToTheNextAtOnce) {
  ASSERT_TRUE(open(levels::kCartOnly));
  dragBlock(1, 4);
  run(0.65f);
  press(dialog(GameScene::kTagCompleted), AlertBox::kButtonOk);
  // With no other block to slide out, the next level is there without the 0.65 s wait that a
  // normal board needs.
  EXPECT_EQ(game()->levelIndex, levels::kCartOnly + 1);
  EXPECT_EQ(game()->blocks().size(), 2u);
}

TEST_F(Completion, EveryEighthNextLevelAsksForARatingWhenThereIsAStorePage) {
  struct Case {
    bool rated, storePage;
    int asked;
  } cases[] = {{false, true, 1}, {true, true, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rated " << c.rated << ", store page " << c.storePage);
    sqliteDB::Share()->setBoolForKey("rate", c.rated);
    objCalls() = {};
    objCalls().hasStorePage = c.storePage;
    ASSERT_TRUE(open(100));  // eight tutorial boards follow
    int asked = 0;
    for (int choice = 0; choice < 8; ++choice) {
      SCOPED_TRACE(choice);
      press(solve(), AlertBox::kButtonOk);
      if (AlertBox* rate = dialog(GameScene::kTagRate)) {
        ++asked;
        press(rate, AlertBox::kButtonOk);
      }
      run(1.2f);
    }
    EXPECT_EQ(asked, c.asked);
    ASSERT_EQ(objCalls().openedUrls.size(), size_t(c.asked));
    if (c.asked) {
      EXPECT_EQ(objCalls().openedUrls.front(), std::string(kTestStorePagePrefix) + kTestPackageName);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, TimedCompletion, ::testing::Values(false, true), frameName);
