/*
 * Puts the process-wide services into a known state for a test: files come from the built data,
 * audio is silent, and the old store and level progress are dropped before the new catalogue is
 * set. prepareHeadlessGame then loads the packs from the store, which needs the folder and
 * catalogue already in place.
 */
#include "tests/headless/headless_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/engine_files.h"
#include "core/puzzle_base.h"
#include "engine/audio/audio_engine.h"
#include "engine/files/file_service.h"
#include "headless_paths.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "text/localized_string.h"

void prepareHeadlessData(const std::string& writableFolder, FileSource& catalogue) {
  static EngineFiles engineFiles;
  engine::FileService& files = engine::FileService::shared();
  files.reset();
  files.setResourceRoot(kResourceDir);
  files.addSearchPath("Data");
  EXPECT_TRUE(files.addZipResource("Resources.zip", kTestArchivePassword, true)) << "the built data set in " << kResourceDir;
  files.setWritablePath(writableFolder);
  engine::AudioEngine::shared().useSilentBackend();
  SetMediaPath("media");
  setDefaultFileSource(&engineFiles);
  LocalizedString::Create(0, "StringEN.txt");

  sqliteDB::Destroy();
  sqliteDB::setWritableFolder(writableFolder);
  // A global array, so an earlier test's progress would otherwise carry over.
  std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
  PuzzleBase::setFileSource(&catalogue);
}

void prepareHeadlessGame(const std::string& writableFolder, FileSource& catalogue) {
  prepareHeadlessData(writableFolder, catalogue);
  PuzzleBase::getInstance()->packs = loadProgress(sqliteDB::Share());
}
