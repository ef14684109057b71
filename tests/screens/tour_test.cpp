// The tour script, run through the desktop program's script runner on the real
// screens: every step lands where the script expects it, and every screenshot
// is written. Screenshots go to $PELMORA_TOUR_SHOTS when set (for the contact
// sheet), otherwise to the test's temporary folder.
#include <filesystem>
#include <fstream>

#include "app/init_world.h"
#include "core/puzzle_base.h"
#include "engine/render/capture.h"
#include "platform/sdl/script.h"
#include "platform/sdl/tree_dump.h"
#include "screens/intro_scene.h"
#include "screens/puzzle_scene.h"
#include "screens/quest_scene.h"
#include "widgets/screen_parts.h"
#include "tests/screens/front_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Director;

// What `pelmora --script` does to the program, writing files into one folder.
class TourHost : public pelmora::shell::ScriptHost {
 public:
  explicit TourHost(fs::path folder) : folder_(std::move(folder)) {}
  bool frame(float dt) override {
    Director::shared().mainLoop(dt);
    return !Director::shared().hasEnded();
  }
  void touchBegan(engine::Vec2 w) override { Director::shared().touchDispatcher().touchBegan(0, w); }
  void touchMoved(engine::Vec2 w) override { Director::shared().touchDispatcher().touchMoved(0, w); }
  void touchEnded(engine::Vec2 w) override { Director::shared().touchDispatcher().touchEnded(0, w); }
  void key(engine::Key k) override { engine::pressKey(k); }
  void back() override { pressBack(); }
  bool screenshot(const std::string& file, std::string& error) override {
    const fs::path path = folder_ / file;
    engine::captureScreen(path.string());
    Director::shared().mainLoop(0);
    shots.push_back(file);
    if (!fs::exists(path)) error = "cannot write " + file;
    return error.empty();
  }
  bool dump(const std::string& file, std::string& error) override {
    std::ofstream out(folder_ / file);
    out << pelmora::shell::dumpTree(*Director::shared().getRunningScene());
    if (!out) error = "cannot write " + file;
    return error.empty();
  }
  bool resize(int, int, std::string& error) override {
    error = "the tour keeps its frame";
    return false;
  }
  std::vector<std::string> shots;

 private:
  fs::path folder_;
};

class Tour : public FrontTest {};

TEST_F(Tour, GoesFromTheSplashToASolvedLevelAndBackToTheList) {
  std::vector<pelmora::shell::ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(pelmora::shell::loadScript(PELMORA_TOUR_SCRIPT, commands, error)) << error;

  const char* shots = std::getenv("PELMORA_TOUR_SHOTS");
  const fs::path folder = shots && *shots ? fs::path(shots) : fs::path(this->folder.path());
  fs::create_directories(folder);
  TourHost host(folder);
  // A shell that knows the five packs and has a video ready, so the store shows its rows.
  shell.products = 5;
  for (const char* id : {"pelmora_30_hints", "pelmora_70_hints", "pelmora_120_hints", "pelmora_170_hints",
                         "pelmora_220_hints"})
    shell.prices[id] = "$0.99";
  shell.videoReady = true;
  show(InitWorld::scene());
  pelmora::shell::FrameTimes exact;
  ASSERT_TRUE(pelmora::shell::runScript(commands, host, exact, error)) << error;

  EXPECT_EQ(host.shots.size(), 11u);
  for (const std::string& shot : host.shots) EXPECT_GT(fs::file_size(folder / shot), 0u) << shot;
  // Where the tour ends: the level list above the level selection above the menu,
  // the first level solved (twice) and the second one next.
  PuzzleScene* list = screen<PuzzleScene>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Director::shared().getSceneStackDepth(), 3u);
  EXPECT_TRUE(apprentice[0].complete);
  EXPECT_GT(apprentice[0].stars, 0);
  EXPECT_EQ(list->getCurrentRow(), 1);
  EXPECT_EQ(PuzzleBase::getInstance()->getCurrentLevel(), 1);
}

}  // namespace
