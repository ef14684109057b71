// The level-0 script of the desktop program, played against the real scene:
// the same parser and runner, with the scene driven through this host.

#include "core/puzzle_base.h"
#include "game_paths.h"
#include "platform/sdl/script.h"
#include "storage/sqlite_db.h"
#include "widgets/screen_parts.h"
#include "tests/game/game_fixture.h"

namespace {

class SceneHost : public pelmora::shell::ScriptHost {
 public:
  std::vector<std::string> shots;
  bool frame(float dt) override {
    engine::Director::shared().mainLoop(dt);
    return !engine::Director::shared().hasEnded();
  }
  void touchBegan(engine::Vec2 p) override { touches().touchBegan(1, p); }
  void touchMoved(engine::Vec2 p) override { touches().touchMoved(1, p); }
  void touchEnded(engine::Vec2 p) override { touches().touchEnded(1, p); }
  void key(engine::Key k) override { engine::pressKey(k); }
  void back() override { pressBack(); }
  // The desktop program writes the files; here only their moments matter.
  bool screenshot(const std::string& file, std::string&) override { return shots.push_back(file), true; }
  bool dump(const std::string& file, std::string&) override { return shots.push_back(file), true; }
  bool resize(int, int, std::string& error) override {
    error = "not here";
    return false;
  }

 private:
  static engine::TouchDispatcher& touches() { return engine::Director::shared().touchDispatcher(); }
};

}  // namespace

// With exact frames, and with uneven ones as --frame-time 0.005:0.05 gives.
class LevelScript : public GameTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Plays a script on the tutorial and checks that it took the pictures of
  // the solved tutorial and of level 1, ending on level 1.
  void playOnTheTutorial(const char* script) {
    std::vector<pelmora::shell::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(pelmora::shell::loadScript(script, commands, error)) << error;
    ASSERT_TRUE(open(levels::kTutorial));
    SceneHost host;
    pelmora::shell::FrameTimes frames =
        GetParam() ? pelmora::shell::FrameTimes(0.005f, 0.05f, 1) : pelmora::shell::FrameTimes();
    ASSERT_TRUE(pelmora::shell::runScript(commands, host, frames, error)) << error;
    EXPECT_EQ(host.shots, (std::vector<std::string>{"level0_solved.png", "level1.png", "level1.txt"}));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->levelIndex, 1);
  }
};

TEST_P(LevelScript, TheLevelZeroScriptSolvesTheTutorialAndArrivesOnLevelOne) {
  ASSERT_NO_FATAL_FAILURE(playOnTheTutorial(kLevel0Script));
  EXPECT_EQ(game()->levelLabel->getString(), "Level 2");
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("Level_1_stars", 0), 3);
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("currentLevel", -1), 1);
}

TEST_P(LevelScript, TheKeysScriptSolvesTheTutorialByKeysAloneAndArrivesOnLevelOne) {
  ASSERT_NO_FATAL_FAILURE(playOnTheTutorial(kLevel0KeysScript));
  // One move a key press: three cells of the block and four of the cart, against a minimum of 2.
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("Level_1_min_move", 0), 7);
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("Level_1_stars", 0), GameScene::starsFor(7, 2));
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("currentLevel", -1), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, LevelScript, ::testing::Values(false, true), frameName);
