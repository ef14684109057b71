// The desktop program: see desktop_app.h and `pelmora --help`.
#include <cstdio>

#include "app/game_app.h"
#include "app/startup_load.h"
#include "core/puzzle_base.h"
#include "engine/scene/director.h"
#include "platform/desktop/demo_scene.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/options.h"
#include "storage/sqlite_db.h"
#include "widgets/platform_calls.h"
#include "widgets/screen_parts.h"

namespace {

// The desktop shell has no store: the screens say hint packs are sold on phones.
class DesktopCalls : public PlatformCalls {
 public:
  bool sellsHintPacks() override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace pelmora::desktop;
  std::string error;
  const std::optional<Options> options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), kLevelCount, error);
  if (!options) {
    std::fprintf(stderr, "pelmora: %s\n%s", error.c_str(), usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  DesktopCalls calls;
  setPlatformCalls(&calls);
  GameApp game;
  // Scripts run in simulated time; a player's frames must not wait for the load.
  StartupLoad::shared().waitAcrossFrames(options->script.empty());
  AppHooks app;
  app.launched = [&] {
    if (!options->demo) return game.applicationDidFinishLaunching(options->level);
    applyDesignSize();
    engine::Scene* scene = createDemoScene();
    if (scene) engine::Director::shared().runWithScene(scene);
    return scene != nullptr;
  };
  app.enteredBackground = [&] { game.applicationDidEnterBackground(); };
  app.enteredForeground = [&] { game.applicationWillEnterForeground(); };
  if (!options->demo) app.back = [] { pressBack(); };
  const int status = runDesktop(*options, app);
  sqliteDB::Destroy();  // every completion is already saved; this closes the file
  setPlatformCalls(nullptr);
  return status;
}
