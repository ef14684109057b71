// The splash and the main menu: the timeline into the menu, the button
// layout on short and tall windows, Play's two roads, the sound setting and
// the exit dialog, and an idle menu's sleep.
#include "screens/intro_scene.h"

#include <functional>
#include <limits>

#include "app/init_world.h"
#include "core/puzzle_base.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "game/game_scene.h"
#include "screens/quest_scene.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "tests/screens/front_fixture.h"

namespace {

using engine::Director;
using engine::Vec2;

// Drives the splash and main menu through taps and simulated time. The saved level, the sound
// setting and the window size are set up before a menu is opened, because the tests look at what a
// newly built menu makes of them.
class IntroTest : public FrontTest {
 protected:
  // Yields null when the menu is not the running scene's first child or a transition still plays,
  // so callers assert on the result before using it.
  IntroScene* openMenu() {
    show(IntroScene::scene());
    return screen<IntroScene>();
  }
  // Play, then the 0.3 s slide.
  void play(IntroScene* menu) {
    press(item(menu, IntroScene::kTagPlay));
    // The wait outlasts the slide; during a transition screen<T>() yields null even though the new
    // scene has been made.
    run(0.4f);
  }
};

TEST_F(IntroTest, SplashFadesInHoldsAndCrossFadesIntoTheMenu) {
  for (bool uneven : {false, true}) {
    SCOPED_TRACE(uneven ? "uneven frames" : "exact frames");
    if (uneven) useUnevenFrames();
    show(InitWorld::scene());
    InitWorld* splash = screen<InitWorld>();
    ASSERT_NE(splash, nullptr);
    auto* background = dynamic_cast<engine::LayerColor*>(splash->getChildByTag(InitWorld::kTagBackground));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getColor(), (engine::Color3B{23, 11, 3}));
    EXPECT_EQ(background->getContentSize(), engine::Size(700, 1150));
    engine::Node* logo = splash->getChildByTag(InitWorld::kTagLogo);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getColor(), (engine::Color3B{255, 198, 0}));
    EXPECT_EQ(logo->getPosition(), Vec2(350, 575));
    EXPECT_LT(logo->getOpacity(), 30);

    run(1.2f);  // faded in, still holding
    EXPECT_EQ(logo->getOpacity(), 255);
    EXPECT_NE(screen<InitWorld>(), nullptr);
    run(0.2f);  // the hold ends: the cross-fade plays
    EXPECT_TRUE(Director::shared().isInTransition());
    run(0.6f);
    EXPECT_NE(screen<IntroScene>(), nullptr);
    EXPECT_EQ(Director::shared().getSceneStackDepth(), 1u);  // the splash is not kept
    EXPECT_EQ(GetMediaPath(), "media/");
  }
}

// The expected values follow one rule: the lower buttons move up by T and the upper ones stay 60 +
// T below the top edge. At height 1244, T is 23.5, so Play goes from 300 to 323.5 and Exit to 1244
// - 60 - 23.5 = 1160.5.
TEST_F(IntroTest, ButtonsSitWhereTheWindowHeightPutsThem) {
  const struct {
    int frameWidth, frameHeight;
    Vec2 play, more, exit, sound;
  } cases[] = {
      {700, 1150, {350, 300}, {175, 280}, {640, 1090}, {550, 1090}},
      {700, 1244, {350, 323.5f}, {175, 303.5f}, {640, 1160.5f}, {550, 1160.5f}},  // T = 23.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frameHeight);
    // The frame is set before the menu is built, as the positions checked are those a new menu
    // takes for its window.
    useFrame(c.frameWidth, c.frameHeight);
    IntroScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(item(menu, IntroScene::kTagPlay)->getPosition(), c.play);
    EXPECT_EQ(item(menu, IntroScene::kTagMoreGames)->getPosition(), c.more);
    EXPECT_EQ(item(menu, IntroScene::kTagExit)->getPosition(), c.exit);
    EXPECT_EQ(item(menu, IntroScene::kTagSound)->getPosition(), c.sound);
  }
}

TEST_F(IntroTest, MenuShowsTheBannerStartsTheMusicAndCaptionsMoreGames) {
  IntroScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(shell.banner);
  bool music = false;
  // One recorded call must match in operation, path and looping together; a one-shot play of the
  // same file does not count.
  for (const engine::AudioCall& c : audio().calls())
    if (c.op == "playBackgroundMusic" && c.path == "media/main_theme.mp3" && c.loop) music = true;
  EXPECT_TRUE(music);
  engine::MenuItem* more = item(menu, IntroScene::kTagMoreGames);
  ASSERT_NE(more, nullptr);
  ASSERT_FALSE(more->getChildren().empty());
  // The caption is taken as the item's last child, so anything added to the item after it would
  // break this lookup.
  auto* caption = dynamic_cast<engine::Label*>(more->getChildren().back());
  ASSERT_NE(caption, nullptr);
  EXPECT_NE(caption->getString(), "btn_moregames");  // the table's text, not the key
  // The position is in the item's own space: centred across its width and 15 points below its
  // bottom edge.
  EXPECT_EQ(caption->getPosition(), Vec2(more->getContentSize().width / 2, -15));
  press(more);
  EXPECT_EQ(shell.moreApps, 1);
  EXPECT_EQ(effectsPlayed("click.wav"), 1);
}

TEST_F(IntroTest, PlayOpensLevelZeroWhileTheCurrentLevelIsZeroOrUnusable) {
  const struct {
    const char* name;
    int saved;  // -1: never saved
  } cases[] = {{"fresh player", -1}, {"first level saved", 0}, {"beyond the catalogue", kLevelCount}, {"negative", -7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fresh case skips the save and comes first, while this test has not yet stored a level;
    // each later case overwrites the one before.
    if (c.saved != -1) setCurrentLevel(c.saved);
    IntroScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    play(menu);
    GameScene* game = screen<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->levelIndex, 0);
    // The game is pushed over the menu, which stays on the stack to be returned to.
    EXPECT_EQ(Director::shared().getSceneStackDepth(), 2u);
    Director::shared().reset();
  }
}

// A player who solved the tutorial and later chose the pack's first level
// from the list is no new player: Play shows the level selection.
TEST_F(IntroTest, PlayOpensTheLevelSelectionOnceLevelZeroIsSolvedEvenWhileItIsCurrent) {
  complete(0, 3, 2, 12);
  setCurrentLevel(0);
  IntroScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  play(menu);
  EXPECT_EQ(screen<GameScene>(), nullptr);
  QuestScene* quest = screen<QuestScene>();
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(text(quest->getPage(0), QuestScene::kTagFirstValue + 1), "1");
}

TEST_F(IntroTest, PlayOpensTheLevelSelectionOnceAnotherLevelIsCurrent) {
  setCurrentLevel(12);
  IntroScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  press(item(menu, IntroScene::kTagPlay));
  EXPECT_TRUE(Director::shared().isInTransition());  // the slide from the right
  run(0.4f);
  QuestScene* quest = screen<QuestScene>();
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->getPageView()->getCurrentPageIndex(), 0);
  // Levels are stored from 0 and shown from 1, so saved level 12 reads "13" in the second value
  // line.
  EXPECT_EQ(text(quest->getPage(0), QuestScene::kTagFirstValue + 1), "13");
}

TEST_F(IntroTest, SoundSettingIsAppliedByEveryNewMenuAndToggles) {
  sqliteDB::Share()->setBoolForKey("sound", false);
  IntroScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  auto* sound = dynamic_cast<engine::MenuItemSprite*>(item(menu, IntroScene::kTagSound));
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(GetSfxVol(), 0);
  EXPECT_EQ(GetMusVol(), 0);
  // Both images are kept from the off state, so the toggle can be checked by identity: the normal
  // image must be replaced, the selected one must stay the same node.
  const engine::Node* offImage = sound->getNormalImage();
  const engine::Node* pressed = sound->getSelectedImage();

  press(sound);  // on
  EXPECT_TRUE(sqliteDB::Share()->getBoolForKey("sound", false));
  EXPECT_EQ(GetSfxVol(), 1);
  EXPECT_EQ(GetMusVol(), 1);
  EXPECT_NE(sound->getNormalImage(), offImage);
  EXPECT_EQ(sound->getSelectedImage(), pressed);  // the pressed picture stays

  press(sound);  // off again
  // The fallback is the opposite of the expected value here and in the check after switching on,
  // so a missing key fails instead of passing by default.
  EXPECT_FALSE(sqliteDB::Share()->getBoolForKey("sound", true));
  EXPECT_EQ(GetSfxVol(), 0);
  EXPECT_EQ(GetMusVol(), 0);

  // A later screen turns the volumes up; only a new menu applies the setting again.
  SetSfxVol(1);
  SetMusVol(1);
  openMenu();
  EXPECT_EQ(GetSfxVol(), 0);
  EXPECT_EQ(GetMusVol(), 0);
}

// The sound switch of a level changes the stored setting under the menu;
// back on the menu, its button shows what is stored.
TEST_F(IntroTest, ReturningToTheMenuShowsTheStoredSoundSetting) {
  IntroScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  auto* sound = dynamic_cast<engine::MenuItemSprite*>(item(menu, IntroScene::kTagSound));
  ASSERT_NE(sound, nullptr);
  auto shows = [&](const char* image) {
    const auto* normal = dynamic_cast<const engine::Sprite*>(sound->getNormalImage());
    return normal && normal->getTexture() == engine::TextureCache::shared().textureForKey(image);
  };
  EXPECT_TRUE(shows("btn_sfx_on.png"));
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    Director::shared().pushScene(GameScene::createScene(3));
    run(0.1f);
    sqliteDB::Share()->setBoolForKey("sound", stored);  // as the level's sound button does
    Director::shared().popScene();
    run(0.1f);
    ASSERT_EQ(screen<IntroScene>(), menu);
    EXPECT_TRUE(shows(stored ? "btn_sfx_on.png" : "btn_sfx_off.png"));
  }
}

TEST_F(IntroTest, ExitDialogCancelKeepsTheMenuAndOkEndsTheProgram) {
  IntroScene* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  press(item(menu, IntroScene::kTagExit));
  auto* dialog = dynamic_cast<AlertBox*>(menu->getChildByTag(IntroScene::kTagExitDialog));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), 10);
  EXPECT_EQ(dialog->getType(), AlertTypeOkCancel);
  run(0.5f);
  press(item(dialog, AlertBox::kButtonCancel));
  run(0.6f);
  // The cancelled box has left the tree, so its pointer is not used again; the second box is
  // looked up by tag afresh.
  EXPECT_EQ(menu->getChildByTag(IntroScene::kTagExitDialog), nullptr);
  EXPECT_FALSE(Director::shared().hasEnded());

  press(item(menu, IntroScene::kTagExit));
  dialog = dynamic_cast<AlertBox*>(menu->getChildByTag(IntroScene::kTagExitDialog));
  ASSERT_NE(dialog, nullptr);
  run(0.5f);
  press(item(dialog, AlertBox::kButtonOk));
  EXPECT_TRUE(Director::shared().hasEnded());
}

// Once its transitions and animations are over, the main menu changes only
// on input: nothing is due, and the loop may sleep until an event comes.
TEST_F(IntroTest, AnIdleMenuHasNothingDue) {
  const struct {
    const char* name;
    std::function<void()> reach;
  } roads[] = {
      {"from the splash",
       [] {
         show(InitWorld::scene());
         run(InitWorld::kFadeIn + InitWorld::kHold + InitWorld::kCrossFade);
       }},
      {"back from a level",
       [this] {
         openMenu();
         Director::shared().pushScene(GameScene::createScene(3));
         run(0.1f);
         Director::shared().popScene();
       }},
      {"the exit dialog cancelled",
       [this] {
         IntroScene* menu = openMenu();
         ASSERT_NE(menu, nullptr);
         press(item(menu, IntroScene::kTagExit));
         run(0.5f);
         press(item(menu->getChildByTag(IntroScene::kTagExitDialog), AlertBox::kButtonCancel));
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    road.reach();
    run(1.0f);  // settled
    ASSERT_NE(screen<IntroScene>(), nullptr);
    EXPECT_EQ(Director::shared().idleTime(), std::numeric_limits<double>::infinity());
  }
}

}  // namespace
