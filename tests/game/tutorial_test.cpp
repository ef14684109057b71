// The first level's tutorial and the clock it holds back.
#include "core/puzzle_base.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "tests/game/game_fixture.h"
#include "text/format.h"

using Tutorial = GameTest;

TEST_F(Tutorial, FreshFirstLevelShowsThreePointersAndHoldsTheClock) {
  ASSERT_TRUE(open(levels::kTutorial));
  struct Step {
    const char* text;
    engine::Vec2 hand;  // from the middle of the 700 × 1150 window
  };
  const Step steps[] = {
      {"This is your cart", {350 - 170, 575 + 120}},
      {"This block is in the way", {350 + 20, 575 - 190}},
      {"The way is clear", {350 + 130, 575 + 160}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    run(3);
    EXPECT_EQ(game()->timeLabel->getString(), "00:00");
    EXPECT_FLOAT_EQ(game()->elapsed, 0);
    AlertBox* pointer = dialog(GameScene::kTagTutorial);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getLocalZOrder(), 10);
    EXPECT_NE(pointer->getMessage().find(step.text), std::string::npos) << pointer->getMessage();
    auto* menu = dynamic_cast<engine::Menu*>(pointer->getChildren().front());
    ASSERT_NE(menu, nullptr);
    engine::Node* hand = menu->getChildByTag(AlertBox::kButtonOk);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), step.hand);
    // A tap beside the hand leaves the pointer; the board below does not move either.
    tap({20, 20});
    EXPECT_EQ(dialog(GameScene::kTagTutorial), pointer);
    pressItem(hand);
  }
  EXPECT_EQ(dialog(GameScene::kTagTutorial), nullptr);
  run(2.05f);
  EXPECT_NEAR(game()->elapsed, 2.0f, 0.05f);
  EXPECT_EQ(game()->timeLabel->getString(), GetClockStr(game()->elapsed * 1000));
}

TEST_F(Tutorial, CompletedFirstLevelAndOtherLevelsStartTheClockAtOnce) {
  PuzzleBase::getInstance()->saveCompletePuzzle(0, 3, 2, 10, false);
  for (int index : {levels::kTutorial, levels::kDrags}) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(open(index));
    EXPECT_EQ(dialog(GameScene::kTagTutorial), nullptr);
    run(2.05f);
    EXPECT_NEAR(game()->elapsed, 2.0f, 0.05f);
  }
}

TEST_F(Tutorial, LabelsShowLevelWithinPackAndRecord) {
  PuzzleBase::getInstance()->saveCompletePuzzle(levels::kFirstOfPack1, 2, 7, 30, false);
  struct Case {
    int index;
    const char* level;
    const char* record;
    engine::Color4B color;
  };
  const Case cases[] = {
      {levels::kDrags, "Level 2", "Best: -  Min: 5", {20, 179, 43, 255}},
      {levels::kFirstOfPack1, "Level 1", "Best: 7  Min: 2", {255, 198, 0, 255}},
      {20000, "Level 1", "Best: -  Min: 2", {224, 18, 15, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ASSERT_TRUE(open(c.index));
    EXPECT_EQ(game()->levelLabel->getString(), c.level);
    EXPECT_EQ(game()->levelLabel->getTextColor(), c.color);
    EXPECT_EQ(game()->recordLabel->getString(), c.record);
    EXPECT_EQ(game()->moveLabel->getString(), "Moves: 0");
    EXPECT_EQ(game()->hintCountLabel->getString(), "5");
    EXPECT_EQ(PuzzleBase::getInstance()->getCurrentLevel(), c.index);
  }
}

TEST_F(Tutorial, LevelOutsideTheCatalogueMakesNoScene) {
  for (int index : {-1, kLevelCount, 1 << 30}) EXPECT_FALSE(open(index)) << index;
}

TEST_F(Tutorial, SoundSwitchStoresTheSettingAndSetsBothVolumes) {
  ASSERT_TRUE(open(levels::kDrags));
  EXPECT_FLOAT_EQ(GetSfxVol(), 1);
  EXPECT_FLOAT_EQ(GetMusVol(), 1);
  engine::MenuItemSprite* sound = nullptr;
  for (engine::Node* child : game()->getChildren())
    if (auto* menu = dynamic_cast<engine::Menu*>(child))
      for (engine::Node* item : menu->getChildren())
        if (item->getPosition() == engine::Vec2{700 - 150, 1150 - 60}) sound = dynamic_cast<engine::MenuItemSprite*>(item);
  ASSERT_NE(sound, nullptr);
  const engine::Node* onImage = sound->getNormalImage();

  pressItem(sound);
  EXPECT_FALSE(sqliteDB::Share()->getBoolForKey("sound", true));
  EXPECT_FLOAT_EQ(GetSfxVol(), 0);
  EXPECT_FLOAT_EQ(GetMusVol(), 0);
  EXPECT_NE(sound->getNormalImage(), onImage);
  EXPECT_EQ(effectsPlayed("click.wav"), 0);  // switched off: no click

  pressItem(sound);
  EXPECT_TRUE(sqliteDB::Share()->getBoolForKey("sound", false));
  EXPECT_FLOAT_EQ(GetSfxVol(), 1);
  EXPECT_EQ(effectsPlayed("click.wav"), 1);

  // A scene built with the sound off starts silent.
  sqliteDB::Share()->setBoolForKey("sound", false);
  ASSERT_TRUE(open(levels::kDrags));
  EXPECT_FLOAT_EQ(GetSfxVol(), 0);
  EXPECT_FLOAT_EQ(GetMusVol(), 0);
}
