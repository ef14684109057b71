// The load of the catalogue and the progress behind the splash: what it hands
// the game, how the splash waits for it in real time and in simulated time,
// and what a damaged catalogue or an unreadable store leaves the game with.
//
// The load only runs while no catalogue is loaded and no store is open, as in
// a fresh program, and what it loads stays for the process: so each test runs
// its start-up in a child process of its own, which reports its failures and
// exits. The load is made slow by what slows it in the field, another
// connection's lock on the store.
#include "app/startup_load.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/init_world.h"
#include "core/puzzle_base.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "platform/sdl/game_program.h"
#include "screens/intro_scene.h"
#include "storage/sqlite_db.h"
#include "tests/catalogue/catalogue_fixture.h"
#include "tests/common/child_process.h"
#include "tests/common/temp_folder.h"
#include "tests/headless/headless_game_test.h"
#include "tests/storage/raw_db.h"
#include "text/localized_string.h"
#include "widgets/alert_box.h"
#include "widgets/screen_parts.h"

namespace {

using engine::Director;

// A catalogue that counts how often it is read.
class CountingFiles : public MemoryFiles {
 public:
  std::optional<std::string> read(const std::string& name) override {
    ++reads;
    return MemoryFiles::read(name);
  }
  int reads = 0;
};

const std::string& fullCatalogue() {
  static const std::string json = catalogueJson(kLevelCount);
  return json;
}

// The progress planted in the store before the start-up, as the game keeps it.
constexpr int kSolved = 4, kSolvedStars = 3;              // level 5 of the first pack
constexpr int kSolvedLater = 10001, kSolvedLaterStars = 1;  // in the second pack
constexpr int kHintsOfPack2 = 7, kPlayTimeOfPack3 = 1234, kCurrent = 12;

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StartupLoadTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    catalogue.files["Level/puzzles.json"] = fullCatalogue();
    setUpGameUnloaded(catalogue);
    ASSERT_FALSE(PuzzleBase::hasInstance()) << "the load would have nothing to do";
  }

  static std::string storePath() { return sqliteDB::sharedPath(); }

  static void plantProgress() {
    sqliteDB::Owned store = sqliteDB::Open(storePath());
    for (auto [index, stars] : {std::pair(kSolved, kSolvedStars), std::pair(kSolvedLater, kSolvedLaterStars)}) {
      const std::string level = "Level_" + std::to_string(index + 1);
      store->setIntegerForKey((level + "_stars").c_str(), stars);
      store->setBoolForKey((level + "_complete").c_str(), true);
    }
    store->setIntegerForKey("hints_count2", kHintsOfPack2);
    store->setIntegerForKey("play_time3", kPlayTimeOfPack3);
    store->setIntegerForKey("currentLevel", kCurrent);
  }

  // The splash, from its first frame.
  static void startSplash(bool acrossFrames) {
    StartupLoad::shared().waitAcrossFrames(acrossFrames);
    Director::shared().runWithScene(InitWorld::scene());
    run(1.0f / 60);
  }

  // The running scene is a T's, and no transition plays.
  template <class T>
  static bool showing() {
    engine::Scene* scene = Director::shared().getRunningScene();
    return scene && !Director::shared().isInTransition() && !scene->getChildren().empty() &&
           dynamic_cast<T*>(scene->getChildren().front());
  }
  static bool onSplash() { return showing<InitWorld>(); }
  static bool onMenu() { return showing<IntroScene>(); }

  // Frames until the main menu is up, with a pause after each for a load
  // that needs real time; false if it has not come within a generous bound.
  static bool menuComes() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!onMenu()) {
      if (Director::shared().hasEnded() || std::chrono::steady_clock::now() > giveUp) return false;
      run(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The game holds the planted progress: the level records, the pack totals
  // and, through the store, the current level.
  static void expectPlantedProgress() {
    ASSERT_TRUE(PuzzleBase::hasInstance());
    PuzzleBase* base = PuzzleBase::getInstance();
    EXPECT_EQ(apprentice[kSolved].stars, kSolvedStars);
    EXPECT_TRUE(apprentice[kSolved].complete);
    EXPECT_EQ(apprentice[kSolvedLater].stars, kSolvedLaterStars);
    EXPECT_TRUE(apprentice[kSolvedLater].complete);
    EXPECT_EQ(apprentice[kSolved + 1].stars, 0);
    EXPECT_FALSE(apprentice[kSolved + 1].complete);
    ASSERT_EQ(base->packs.size(), size_t(kPackCount));
    for (int p = 0; p < kPackCount; ++p) {
      EXPECT_EQ(base->packs[size_t(p)].first, kPackBoundaries[p]);
      EXPECT_EQ(base->packs[size_t(p)].last, kPackBoundaries[p + 1] - 1);
    }
    EXPECT_EQ(base->packs[1].hintsCount, kHintsOfPack2);
    EXPECT_EQ(base->packs[2].playTime, kPlayTimeOfPack3);
    EXPECT_EQ(base->getCurrentLevel(), kCurrent);
  }

  // A fresh player's progress: what the game has when the store cannot be read.
  static void expectDefaultProgress() {
    ASSERT_TRUE(PuzzleBase::hasInstance());
    PuzzleBase* base = PuzzleBase::getInstance();
    EXPECT_EQ(apprentice[kSolved].stars, 0);
    EXPECT_FALSE(apprentice[kSolved].complete);
    EXPECT_EQ(apprentice[kSolvedLater].stars, 0);
    ASSERT_EQ(base->packs.size(), size_t(kPackCount));
    for (int p = 0; p < kPackCount; ++p) {
      EXPECT_EQ(base->packs[size_t(p)].first, kPackBoundaries[p]);
      EXPECT_EQ(base->packs[size_t(p)].hintsCount, 0);
      EXPECT_EQ(base->packs[size_t(p)].playTime, 0);
    }
    EXPECT_EQ(base->getCurrentLevel(), 0);
  }

  // The generated catalogue's levels, at both ends and across a pack's border.
  // It reads their records from the store too: check the progress first.
  static void expectCatalogueLevels() {
    PuzzleBase* base = PuzzleBase::getInstance();
    for (int index : {0, 9999, 10000, kLevelCount - 1}) {
      SCOPED_TRACE(index);
      base->getDataAtIndex(index);
      EXPECT_EQ(base->puzzleNumber, index + 1);
      EXPECT_EQ(base->minmove, index % 40 + 1);
      EXPECT_EQ(base->packNumber, index / 10000 + 1);
      EXPECT_FALSE(base->boardEntries.empty());
    }
  }

  CountingFiles catalogue;
};

TEST_F(StartupLoadTest, TheMenuGetsTheCatalogueAndTheProgressTheLoadRead) {
  plantProgress();
  for (bool acrossFrames : {false, true}) {
    SCOPED_TRACE(acrossFrames ? "waiting across frames" : "waiting in the frame");
    inChildProcess([&] {
      startSplash(acrossFrames);
      ASSERT_TRUE(menuComes());
      EXPECT_EQ(catalogue.reads, 1) << "the game reads the catalogue once, for the load";
      expectPlantedProgress();
      expectCatalogueLevels();
    });
  }
}

// The menu's images are decoded off the frames and kept while the splash
// shows, so the menu's first frame finds them made.
TEST_F(StartupLoadTest, TheSplashKeepsTheMenusImagesBeforeItEnds) {
  inChildProcess([&] {
    auto allKept = [] {
      return std::all_of(std::begin(IntroScene::kImages), std::end(IntroScene::kImages),
                         [](const char* name) { return engine::TextureCache::shared().textureForKey(name) != nullptr; });
    };
    startSplash(true);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!allKept() && onSplash() && std::chrono::steady_clock::now() < giveUp) {
      run(1.0f / 600);  // short frames: the splash stays while the decoding takes real time
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(allKept());
    EXPECT_TRUE(onSplash()) << "the splash ended before the menu's images were kept";
    // As the program does before it returns, since the menu, which takes the load over, never came.
    StartupLoad::shared().end();
  });
}

// The test's own thread holds the lock, and it is the thread that runs the
// frames: the load cannot end while they run unless its reads give up on
// the lock (after the busy timeout), and then it would bring no progress.
TEST_F(StartupLoadTest, WaitingAcrossFramesTheSplashStaysWhileTheLoadIsBusy) {
  plantProgress();
  inChildProcess([&] {
    RawDb other(storePath());
    ASSERT_TRUE(other.exec("begin exclusive"));
    startSplash(true);
    run(InitWorld::kFadeIn + InitWorld::kHold + 2 * InitWorld::kCrossFade);
    EXPECT_TRUE(onSplash()) << "the splash left before the load was done";
    EXPECT_FALSE(StartupLoad::shared().ready());
    EXPECT_FALSE(PuzzleBase::hasInstance());

    ASSERT_TRUE(other.exec("commit"));
    ASSERT_TRUE(menuComes());
    expectPlantedProgress();
    expectCatalogueLevels();
  });
}

// In simulated time the splash keeps its timeline however slow the load is:
// the frame that ends the hold waits for the load, and the cross-fade starts.
TEST_F(StartupLoadTest, InSimulatedTimeTheFrameThatEndsTheSplashWaitsForTheLoad) {
  plantProgress();
  inChildProcess([&] {
    std::promise<void> locked;
    std::thread other([&] {
      RawDb lock(storePath());
      lock.exec("begin exclusive");
      locked.set_value();
      // Far longer than the frames up to the end of the hold take.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      lock.exec("commit");
    });
    locked.get_future().wait();
    startSplash(false);
    run(InitWorld::kFadeIn + InitWorld::kHold - 0.1f);
    EXPECT_TRUE(onSplash());
    run(0.2f);  // the hold ends
    EXPECT_TRUE(Director::shared().isInTransition()) << "the cross-fade did not start when the hold ended";
    other.join();
    expectPlantedProgress();
  });
}

// A catalogue that is missing or faulty is logged; every level then reads as
// empty, and the progress still loads.
TEST_F(StartupLoadTest, ADamagedCatalogueGivesEmptyLevelsAndTheProgressStillLoads) {
  const struct {
    const char* name;
    std::optional<std::string> json;
    const char* fault;  // in the logged line
  } cases[] = {
      {"missing", std::nullopt, "missing or unreadable"},
      {"not JSON", std::string("[{\"board\":"), "invalid JSON"},
      {"one board malformed",
       catalogueJson(kLevelCount,
                     [](int i) -> std::optional<std::string> {
                       if (i != 7) return std::nullopt;
                       return "{\"board\":\"0,2\",\"puzzle\":\"8\",\"minmove\":\"8\",\"pack\":\"1\"}";
                     }),
       "level index 7 malformed board text"},
  };
  plantProgress();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    catalogue.files.clear();
    if (c.json) catalogue.files["Level/puzzles.json"] = *c.json;
    inChildProcess([&] {
      testing::internal::CaptureStderr();
      startSplash(true);
      const bool menu = menuComes();
      const std::string logged = testing::internal::GetCapturedStderr();
      ASSERT_TRUE(menu);
      EXPECT_NE(logged.find(c.fault), std::string::npos) << logged;
      EXPECT_NE(logged.find("every level reads as empty"), std::string::npos) << logged;
      expectPlantedProgress();
      PuzzleBase* base = PuzzleBase::getInstance();
      for (int index : {0, 7, kLevelCount - 1}) {
        SCOPED_TRACE(index);
        base->getDataAtIndex(index);
        EXPECT_EQ(base->puzzleNumber, 0);
        EXPECT_EQ(base->minmove, 0);
        EXPECT_TRUE(base->boardEntries.empty());
      }
    });
  }
}

// A store file that exists and cannot be read: the start-up logs the cause,
// a dialog of one button says that the progress was not read and is kept,
// its OK opens the menu, and the game plays on with a fresh player's
// progress and the catalogue loaded all the same. Nothing of that run is
// saved, not even once the file could be read (the lock let go of): the
// file stays as it was.
TEST_F(StartupLoadTest, AnUnreadableStoreIsSaidAndNeverWritten) {
  const auto damageFirstPage = [](const std::string& path) {
    plantProgress();
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(100);
    file << std::string(200, '\x55');
  };
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool lockedThroughout;
    const char* cause;  // in the logged line
    bool answerWithBack;  // Escape or the phone's Back, instead of a tap on OK
  } cases[] = {
      {"not a database",
       [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(8192, 'x'); }, false,
       "not a database", true},
      {"under another pass phrase",
       [](const std::string& path) {
         RawDb other(path, "another pass phrase");
         other.exec("create table valDB (val_name text primary key not null, val text not null)");
         other.putText("Level_5_stars", "3");
         other.putText("currentLevel", "12");
       },
       false, "not a database", false},
      {"a plain SQLite file",
       [](const std::string& path) {
         RawDb plain(path, "");
         plain.exec("create table valDB (val_name text primary key not null, val text not null)");
         plain.putText("currentLevel", "12");
       },
       false, "not a database", false},
      {"its first page damaged", damageFirstPage, false, "not a database", false},
      // Another connection's lock past the busy timeout.
      {"locked throughout", [](const std::string&) { plantProgress(); }, true, "database is locked", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(storePath().c_str());
    c.make(storePath());
    const std::string before = fileBytes(storePath());
    ASSERT_FALSE(before.empty());
    inChildProcess([&] {
      std::optional<RawDb> other;
      if (c.lockedThroughout) {
        sqliteDB::setBusyTimeout(100);
        other.emplace(storePath());
        ASSERT_TRUE(other->exec("begin exclusive"));
      }
      testing::internal::CaptureStderr();
      startSplash(true);
      AlertBox* dialog = nullptr;
      // Bounded in real time, as the menu's wait is: the load's key derivation
      // takes seconds in the sanitizer build on a busy machine.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!dialog && std::chrono::steady_clock::now() < giveUp) {
        run(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (onSplash())
          dialog = dynamic_cast<AlertBox*>(Director::shared().getRunningScene()->getChildren().front()->getChildByTag(
              InitWorld::kTagProgressUnread));
      }
      const std::string logged = testing::internal::GetCapturedStderr();
      ASSERT_NE(dialog, nullptr) << "no dialog on the splash";
      EXPECT_NE(logged.find("cannot read the saved progress in " + storePath() + " ("), std::string::npos) << logged;
      EXPECT_NE(logged.find(c.cause), std::string::npos) << logged;
      EXPECT_EQ(dialog->getType(), AlertTypeOk);
      EXPECT_EQ(dialog->getMessage(), textOf("DLG_progress_msg"));
      run(0.5f);  // the dialog slides up
      EXPECT_TRUE(onSplash()) << "the menu came before the dialog was answered";
      if (c.answerWithBack) {
        EXPECT_TRUE(pressBack());
      } else {
        const engine::Node* ok = dialog->GetMenu()->getChildByTag(AlertBox::kButtonOk);
        const engine::Size size = ok->getContentSize();
        tap(ok->convertToWorldSpace({size.width / 2, size.height / 2}));
      }
      ASSERT_TRUE(menuComes());
      expectDefaultProgress();
      expectCatalogueLevels();

      if (other) {
        ASSERT_TRUE(other->exec("commit"));
      }
      testing::internal::CaptureStderr();
      PuzzleBase* base = PuzzleBase::getInstance();
      base->saveCompletePuzzle(kSolved, 3, 20, 40, false);
      base->saveCurrentLevel(1);
      base->addToTotalHint(-1);
      testing::internal::GetCapturedStderr();
      EXPECT_EQ(fileBytes(storePath()), before) << "the store's file was changed";
    });
  }
}

}  // namespace

namespace {

// The game program quits during the splash while the load waits for
// another connection's lock (as it may wait for the store's key derivation):
// it returns only once the load has ended, so the exit handlers that follow
// (the crypto library's among them) tear nothing down under the worker, and
// the process then ends normally. Run in a child process, whose normal end
// (exit, with its handlers) is part of what is tested.
TEST(GameProgramEndTest, QuittingDuringTheLoadEndsTheLoadBeforeTheProgramReturns) {
  TempFolder data;
  {
    sqliteDB::Owned store = sqliteDB::Open(data.file("UserData.db"));
    store->setIntegerForKey("currentLevel", 5);
  }
  std::ofstream(data.file("quit.script")) << "wait 0.1\nquit\n";
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(60);  // a join that never returns ends the child
    std::promise<void> locked;
    std::thread other([&] {
      RawDb lock(data.file("UserData.db"));
      lock.exec("begin exclusive");
      locked.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      lock.exec("commit");
    });
    locked.get_future().wait();
    std::vector<std::string> args = {"pelmora",  "--headless", "--resources", PELMORA_GAME_RESOURCES,
                                     "--data-dir", data.path(), "--script",   data.file("quit.script")};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::freopen("/dev/null", "w", stdout);  // the frame count line is not this test's
    pelmora::shell::DesktopDevice device;
    const int status = pelmora::shell::runGameProgram(int(argv.size()), argv.data(), {device, nullptr, false});
    const bool loadRunning = StartupLoad::shared().running();
    other.join();
    std::fprintf(stderr, "%s", loadRunning ? "the program returned with the load still running\n" : "");
    std::exit(status == 0 && !loadRunning ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "the child ended on signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
