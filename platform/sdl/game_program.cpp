#include "platform/sdl/game_program.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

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
  // A write past the file size limit (ulimit -f) then fails with EFBIG, which
  // every write reports and recovers from, instead of the signal ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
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
  setDefaultLanguageSource(&kind.device.language());

  ShellPlace place;
  place.fullScreen = kind.fullScreen;
  place.resourceRoot = options->resourceDir.empty() ? kind.device.resourceRoot() : options->resourceDir;
  place.dataDir = options->dataDir.empty() ? kind.device.writableFolder() : options->dataDir;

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
  // However the program ends (quit, the window closed, the phone's Back on
  // the menu, a failed start), the load behind the splash ends here, before
  // the exit handlers tear down the crypto library its store is keyed with.
  StartupLoad::shared().end();
  sqliteDB::Destroy();  // every completion is already saved; this closes the file
  // The device lives in the caller's frame; a phone may call SDL_main again later.
  setDefaultLanguageSource(nullptr);
  return status;
}

}  // namespace pelmora::shell
