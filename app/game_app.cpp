#include "app/game_app.h"

#include <cstdlib>
#include <ctime>

#include "app/engine_files.h"
#include "app/init_world.h"
#include "app/unread_progress_dialog.h"
#include "archive_password.h"
#include "core/puzzle_base.h"
#include "engine/audio/audio_engine.h"
#include "engine/files/file_service.h"
#include "engine/scene/director.h"
#include "game/game_scene.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "text/localized_string.h"
#include "text/log.h"
#include "widgets/screen_parts.h"

namespace {

EngineFiles& engineFiles() {
  static EngineFiles files;
  return files;
}

}  // namespace

void GameApp::startUp() {
  applyDesignSize();

  engine::FileService& files = engine::FileService::shared();
  files.addSearchPath("Data");
  if (!files.addZipResource("Resources.zip", kArchivePassword, true)) logLine("main", "addZipResource Error!");
  // The catalogue and the string tables read through the engine, archive first.
  setDefaultFileSource(&engineFiles());
  PuzzleBase::setFileSource(&engineFiles());
  LocalizedString::Create();
  if (const char* folder = LocalizedString::Share()->GetResourcesPath()) files.addSearchPath(std::string("Data/") + folder);
  engine::Director::shared().setAnimationInterval(1.0 / 60);

  std::srand(unsigned(std::time(nullptr)));
  SetMediaPath("media");
  // Before anything opens the store: the splash loads the catalogue and the progress on its way out.
  sqliteDB::setWritableFolder(files.writablePath());
}

bool GameApp::runLevel(int levelIndex) {
  engine::Scene* scene = GameScene::createScene(levelIndex);
  if (!scene) return false;
  // The level loaded the progress: as the splash would, it says when that could not be read. OK only closes it.
  addUnreadProgressDialog(scene, nullptr);
  engine::Director& director = engine::Director::shared();
  if (director.getRunningScene())
    director.replaceScene(scene);
  else
    director.runWithScene(scene);
  return true;
}

bool GameApp::applicationDidFinishLaunching(std::optional<int> level) {
  startUp();
  if (level) return runLevel(*level);
  engine::Scene* splash = InitWorld::scene();
  if (!splash) return false;
  engine::Director::shared().runWithScene(splash);
  return true;
}

void GameApp::applicationDidEnterBackground() {
  engine::Director::shared().stopAnimation();
  engine::AudioEngine::shared().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
  engine::Director::shared().startAnimation();
  engine::AudioEngine::shared().resumeBackgroundMusic();
}

void GameApp::applicationWillEnd() { StopMusic(); }
