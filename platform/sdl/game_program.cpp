#include "platform/sdl/game_program.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/device.h"
#include "app/game_app.h"
#include "app/startup_load.h"
#include "core/puzzle_base.h"
#include "engine/scene/director.h"
#include "platform/sdl/options.h"
#include "platform/sdl/sdl_shell.h"
#include "storage/sqlite_db.h"
#include "text/language.h"
#include "widgets/screen_parts.h"

namespace pelmora::shell {

int runGameProgram(int argc, char** argv, const ProgramKind& kind) {
  std::string error;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  std::optional<Options> options = parseOptions(args, kLevelCount, error);
  if (options && options->demo && !kind.demo) {
    error = "this program has no demonstration scene";
    options.reset();
  }
  if (!options) {
    std::fprintf(stderr, "pelmora: %s\n%s", error.c_str(), usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  setDefaultLanguageSource(&deviceLanguage());

  ShellPlace place;
  place.fullScreen = kind.fullScreen;
  place.resourceRoot = options->resourceDir.empty() ? deviceResourceRoot() : options->resourceDir;
  place.dataDir = options->dataDir.empty() ? deviceWritableFolder() : options->dataDir;

  GameApp game;
  // Scripts run in simulated time; a player's frames must not wait for the load.
  StartupLoad::shared().waitAcrossFrames(options->script.empty());
  AppHooks app;
  app.launched = [&] {
    if (!options->demo) return game.applicationDidFinishLaunching(options->level);
    applyDesignSize();
    engine::Scene* scene = kind.demo();
    if (scene) engine::Director::shared().runWithScene(scene);
    return scene != nullptr;
  };
  app.enteredBackground = [&] { game.applicationDidEnterBackground(); };
  app.enteredForeground = [&] { game.applicationWillEnterForeground(); };
  app.ending = [&] { game.applicationWillEnd(); };
  if (!options->demo) app.back = [] { pressBack(); };
  const int status = runShell(*options, place, app);
  sqliteDB::Destroy();  // every completion is already saved; this closes the file
  return status;
}

}  // namespace pelmora::shell
