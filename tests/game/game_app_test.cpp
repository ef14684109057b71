// The start-up the game scene relies on, and the first scene it runs.
#include <algorithm>
#include <fstream>

#include "app/game_app.h"
#include "app/init_world.h"
#include "app/unread_progress_dialog.h"
#include "core/puzzle_base.h"
#include "engine/files/file_service.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "tests/game/game_fixture.h"
#include "text/localized_string.h"
#include "widgets/alert_box.h"
#include "widgets/screen_parts.h"

class App : public GameTest {
 protected:
  // Each test calls start-up itself, so what the base set-up did to the file service is taken back
  // first.
  void SetUp() override {
    GameTest::SetUp();
    // Start-up adds its own search paths and mounts the archive itself.
    engine::FileService& files = engine::FileService::shared();
    // Both folders are read before the reset and put back after it, so only the other settings of
    // the file service start afresh.
    const std::string root = files.resourceRoot(), writable = files.writablePath();
    files.reset();
    files.setResourceRoot(root);
    files.setWritablePath(writable);
    // With the media path cleared, a later "media/" can only have been set by start-up.
    SetMediaPath(nullptr);
  }
};

TEST_F(App, StartUpPreparesFilesTextsAndSounds) {
  GameApp::startUp();
  const auto& paths = engine::FileService::shared().searchPaths();
  // Fatal, because the lines below index the list up to 2.
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[1], paths[0] + "Data/");
  EXPECT_EQ(paths[2], paths[0] + "Data/EN/");
  EXPECT_EQ(engine::FileService::shared().fullPathForFilename("media/click.wav"), "Data/media/click.wav")
      << "found in the archive";
  EXPECT_STREQ(LocalizedString::Share()->GetString("move_label"), "Moves: %d");
  EXPECT_EQ(GetMediaPath(), "media/");
  EXPECT_DOUBLE_EQ(engine::Director::shared().getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(engine::Director::shared().getWinSize(), (engine::Size{700, 1150}));
}

// The design area is never narrower than 700 nor lower than 1150: one side is held at its least
// and the other follows the frame's shape, its fraction cut off. For 720x1280 the width is 700 and
// the height 700 * 1280 / 720 = 1244.4, so 1244. For 1200x1920 that height would be only 1120, so
// the height is held at 1150 and the width is 1150 * 1200 / 1920 = 718.75, cut to 718.
TEST_F(App, DesignSizeFollowsTheFrame) {
  struct Case {
    int width, height;
    engine::Size design;
  };
  const Case cases[] = {{700, 1150, {700, 1150}}, {720, 1280, {700, 1244}}, {1080, 1776, {700, 1151}},
                        {1200, 1920, {718, 1150}}, {768, 1024, {862, 1150}}, {1280, 720, {2044, 1150}}};
  for (const Case& c : cases) {
    // The frame must be set before start-up, which works out the design size from it.
    engine::Director::shared().setFrameSize(float(c.width), float(c.height));
    GameApp::startUp();
    EXPECT_EQ(engine::Director::shared().getWinSize(), c.design) << c.width << "x" << c.height;
  }
}

TEST_F(App, AMissingArchiveIsLoggedAndStartUpGoesOn) {
  // The resource root now points at the test's own folder, where there is no archive to mount.
  engine::FileService::shared().setResourceRoot(folder.path());
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  GameApp::startUp();
  // Both streams are joined, so the message counts whichever of them it was written to.
  const std::string logged = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
  EXPECT_NE(logged.find("addZipResource Error!"), std::string::npos) << logged;
  EXPECT_EQ(GetMediaPath(), "media/");
}

TEST_F(App, WithoutALevelTheSplashComesFirst) {
  GameApp app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  run(1.0f / 60);
  engine::Scene* running = engine::Director::shared().getRunningScene();
  ASSERT_NE(running, nullptr);
  ASSERT_EQ(running->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<InitWorld*>(running->getChildren()[0]), nullptr);
  // The fixture finds a game only if the scene's first child is a GameScene; here that child is
  // the splash.
  EXPECT_EQ(game(), nullptr);
}

TEST_F(App, ALevelGivenOnTheCommandLineOpensAndLeavingEndsTheProgram) {
  GameApp app;
  // Levels count from 0, so kLevelCount is the first index past the end. Both refusals leave the
  // same app able to open a valid level afterwards.
  EXPECT_FALSE(app.applicationDidFinishLaunching(kLevelCount));
  EXPECT_FALSE(app.applicationDidFinishLaunching(-1));
  ASSERT_TRUE(app.applicationDidFinishLaunching(levels::kHint));
  run(1.0f / 60);
  ASSERT_NE(game(), nullptr);
  EXPECT_EQ(game()->levelIndex, levels::kHint);
  // No move has been made, so exit leaves at once without the quit question.
  pressButton(GameScene::kButtonExit);
  EXPECT_TRUE(engine::Director::shared().hasEnded());
}

// A level given on the command line, with no splash before it, says over
// the game that the store could not be read, as the splash would; OK (or
// Escape) closes the dialog and the level plays on.
TEST_F(App, ALevelGivenOnTheCommandLineSaysWhenTheProgressCouldNotBeRead) {
  // The readable pass has to come first, since the second one overwrites the store's file.
  for (const bool unreadable : {false, true}) {
    SCOPED_TRACE(unreadable ? "unreadable store" : "readable store");
    if (unreadable) {
      const std::string path = sqliteDB::sharedPath();
      // The store is closed before its file is overwritten, so the launch below opens the new
      // content. A run of 'x' lacks the header every SQLite database starts with and cannot be
      // read as one.
      sqliteDB::Destroy();
      std::ofstream(path, std::ios::binary) << std::string(4096, 'x');
    }
    GameApp app;
    // The error output expected from the unreadable store is captured and dropped to keep it out
    // of the test log.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(app.applicationDidFinishLaunching(levels::kHint));
    run(0.6f);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(game(), nullptr);
    engine::Scene* running = engine::Director::shared().getRunningScene();
    // The dialog hangs on the running scene beside the game, so the fixture's dialog(), which
    // searches the game's children, would not find it.
    auto* dialog = dynamic_cast<AlertBox*>(running->getChildByTag(kTagUnreadProgress));
    EXPECT_EQ(dialog != nullptr, unreadable);
    if (!dialog) continue;
    EXPECT_EQ(dialog->getType(), AlertTypeOk);
    EXPECT_EQ(dialog->getMessage(), textOf("DLG_progress_msg"));
    EXPECT_TRUE(pressBack());
    run(0.6f);
    EXPECT_EQ(running->getChildByTag(kTagUnreadProgress), nullptr);
    // Escape is used up by the dialog: it closes that alone and does not also leave the level.
    EXPECT_FALSE(engine::Director::shared().hasEnded());
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->levelIndex, levels::kHint);
  }
}

TEST_F(App, BackgroundStopsTheFramesAndTheMusic) {
  GameApp app;
  ASSERT_TRUE(app.applicationDidFinishLaunching(levels::kHint));
  SetMusVol(1);
  // Music has to be playing first, or there would be nothing to pause and resume.
  PlayMusic("main_theme.mp3", true);
  app.applicationDidEnterBackground();
  EXPECT_FALSE(engine::Director::shared().isAnimating());
  EXPECT_TRUE(audio().isMusicPaused());
  app.applicationWillEnterForeground();
  EXPECT_TRUE(engine::Director::shared().isAnimating());
  EXPECT_FALSE(audio().isMusicPaused());
  // Ends the music begun above, so that it does not outlast the test.
  StopMusic();
}
