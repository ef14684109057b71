// Time on the game scene with exact frames and with uneven ones, as a real
// program's fall: the clock in whole seconds, the time the result dialog shows
// and the store keeps, the record label after a completion, and the one
// ending of a level whatever is pressed while the cart drives out; and an idle
// level letting the loop sleep between its timed changes.
#include <algorithm>
#include <string>

#include "core/puzzle_base.h"
#include "storage/sqlite_db.h"
#include "tests/game/game_fixture.h"
#include "text/format.h"
#include "widgets/screen_parts.h"

namespace {

// A plain level with the tutorial board (minimum 2): block 2 down three cells, then the cart out.
constexpr int kLevel = 3;

class Clock : public GameTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (GetParam()) useUnevenFrames();
  }
  void solve() {
    dragBlock(2, 3);
    dragBlock(1, 4);
  }
  int stored(const char* key) { return sqliteDB::Share()->getIntegerForKey(key, -1); }
  static std::string clock(int seconds) { return GetClockStr(seconds); }
};

TEST_P(Clock, CountsWholeSecondsAndTheResultDialogAndTheStoreAgree) {
  ASSERT_TRUE(open(kLevel));
  for (int second = 1; second <= 7; ++second) {
    run(1.0f);
    // With uneven frames the clock's tick may fall a frame either side of the second.
    const int shown = int(game()->playedSeconds());
    EXPECT_NEAR(shown, second, GetParam() ? 1 : 0);
    EXPECT_EQ(game()->elapsed, float(shown)) << "no fraction of a second is ever added";
    EXPECT_EQ(game()->timeLabel->getString(), clock(shown));
  }
  run(0.5f);
  solve();
  run(0.7f);
  AlertBox* done = dialog(GameScene::kTagCompleted);
  ASSERT_NE(done, nullptr);
  const int seconds = int(game()->playedSeconds());
  EXPECT_NEAR(seconds, 8, GetParam() ? 1 : 0);
  EXPECT_EQ(game()->timeLabel->getString(), clock(seconds));
  const std::string time = "Time: " + clock(seconds);  // whole seconds: nothing follows
  const std::string& message = done->getMessage();
  EXPECT_EQ(message.substr(message.size() - std::min(message.size(), time.size())), time) << message;
  EXPECT_EQ(stored("Level_4_time"), seconds);

  // The clock stands still under the dialog.
  run(2.0f);
  EXPECT_EQ(game()->playedSeconds(), seconds);
}

TEST_P(Clock, TheRecordLabelShowsTheNewBestAfterACompletion) {
  ASSERT_TRUE(open(kLevel));
  EXPECT_EQ(game()->recordLabel->getString(), "Best: -  Min: 2");
  dragBlock(1, 1);  // one move more than the minimum: 3 moves
  solve();
  run(0.7f);
  AlertBox* done = dialog(GameScene::kTagCompleted);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(game()->recordLabel->getString(), "Best: 3  Min: 2");
  press(done, GameScene::kButtonReplay);
  run(0.6f);
  EXPECT_EQ(game()->recordLabel->getString(), "Best: 3  Min: 2");
  solve();
  run(0.7f);
  EXPECT_EQ(game()->recordLabel->getString(), "Best: 2  Min: 2");
}

// Exit and Esc while the cart drives out (and after it reached the exit)
// leave the result dialog as the level's only ending: no quit question opens
// under it or stays over the next level.
TEST_P(Clock, ExitDuringTheDriveOutWaitsForTheResultDialog) {
  ASSERT_TRUE(open(kLevel));
  solve();
  ASSERT_TRUE(game()->isBoardLocked());
  run(0.2f);
  pressButton(GameScene::kButtonExit);
  EXPECT_TRUE(pressBack());
  run(0.3f);
  pressButton(GameScene::kButtonExit);
  EXPECT_EQ(dialog(GameScene::kTagQuit), nullptr);
  run(0.2f);
  AlertBox* done = dialog(GameScene::kTagCompleted);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(dialog(GameScene::kTagQuit), nullptr);
  EXPECT_FALSE(engine::Director::shared().hasEnded());

  press(done, AlertBox::kButtonOk);
  run(1.2f);  // the board slides out and the next one in
  EXPECT_EQ(game()->levelIndex, kLevel + 1);
  EXPECT_EQ(dialog(GameScene::kTagQuit), nullptr);
  run(2.0f);
  EXPECT_GE(game()->playedSeconds(), 1) << "the clock of the next level runs";

  // With a move made, exit asks again on the new level.
  dragBlock(2, 1);
  pressButton(GameScene::kButtonExit);
  EXPECT_NE(dialog(GameScene::kTagQuit), nullptr);
}

// While a hint plays, the blocker hides the exit button, and Esc waits too:
// the hint's last move ends the level with its dialog alone.
TEST_P(Clock, EscDuringAHintWaitsForTheResultDialog) {
  ASSERT_TRUE(open(kLevel));
  pressButton(GameScene::kButtonHint);
  press(dialog(GameScene::kTagAskHint), AlertBox::kButtonOk);
  run(0.2f);
  ASSERT_NE(game()->getChildByTag(GameScene::kTagBlocker), nullptr);
  EXPECT_TRUE(pressBack());
  EXPECT_EQ(dialog(GameScene::kTagQuit), nullptr);
  run(2.0f);  // the hint's moves; the cart then waits at the exit to be driven out
  dragBlock(1, 4);
  run(0.7f);
  EXPECT_NE(dialog(GameScene::kTagCompleted), nullptr);
  EXPECT_EQ(dialog(GameScene::kTagQuit), nullptr);
}

using IdleLevel = GameTest;

// Settled, a level changes only by the clock (each second) and the cart's gold
// (five times a second): the loop may sleep for more than a frame, and no
// longer than the gold's next frame. With exact frames only: with uneven ones
// the look may fall less than a frame before one of the gold's frames.
TEST_F(IdleLevel, LetsTheLoopSleepUntilTheGoldsNextFrame) {
  ASSERT_TRUE(open(kLevel));
  run(2.0f);
  const double idle = engine::Director::shared().idleTime();
  EXPECT_GT(idle, 1.0 / 60) << "something changes every frame";
  EXPECT_LE(idle, 0.2) << "the gold changes five times a second";
}

INSTANTIATE_TEST_SUITE_P(Frames, Clock, ::testing::Values(false, true), frameName);

}  // namespace
