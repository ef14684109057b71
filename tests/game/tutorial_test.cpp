// The first level's tutorial and the clock it holds back.
#include "core/puzzle_base.h"
#include "engine/render/label.h"
#include "game/board_frame.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "tests/game/game_fixture.h"
#include "tests/headless/screen_boxes.h"
#include "text/format.h"
#include "text/localized_string.h"

using Tutorial = GameTest;
// The tests that depend on time, with exact and with uneven frames.
using TimedTutorial = InFrames<Tutorial>;

namespace {

struct Walk {
  int width, height;
  int language;
  const char* table;
};

std::string walkName(const testing::TestParamInfo<Walk>& info) {
  return std::string(info.param.language == 0 ? "English" : "Chinese") + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

engine::Rect cellBox(int col, int row) {
  const engine::Vec2 corner = board_frame::cellCorner(col, row);
  return {corner.x, corner.y - board_frame::kCell, board_frame::kCell, board_frame::kCell};
}

}  // namespace

class TutorialWalk : public GameTest, public testing::WithParamInterface<Walk> {};

// The three pointers of a fresh first level, on a short and a tall window in
// both languages: each caption is readable, says what the board shows, and
// hides neither the hand nor what the hand points at; the clock waits.
TEST_P(TutorialWalk, EachHandPointsAtWhatItsCaptionNamesAndNothingHidesUnderTheCaption) {
  useFrame(GetParam().width, GetParam().height);
  LocalizedString::Create(GetParam().language, GetParam().table);
  ASSERT_TRUE(open(levels::kTutorial));
  const engine::Size win = engine::Director::shared().getWinSize();
  struct Step {
    const char* key;
    engine::Vec2 offset;  // of the hand, from the middle of the window
    engine::Rect target;  // what the caption names
  };
  // The first level: the cart at row 2, columns 0-1; the block at column 3, rows 0-2.
  const Step steps[] = {
      {"tutorial_msg1", {-170, 120}, worldBox(block(1))},  // the cart
      {"tutorial_msg2", {20, -190}, cellBox(3, 5)},        // where the block goes down to
      {"tutorial_msg3", {130, 160}, cellBox(4, 2)},        // the cart's way out beside the block
  };
  engine::Node* menu = game()->undoItem->getParent();
  const engine::Node* buttons[] = {menu->getChildByTag(GameScene::kButtonHint), game()->undoItem,
                                   menu->getChildByTag(GameScene::kButtonExit), game()->restartItem};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    run(3);
    EXPECT_EQ(game()->timeLabel->getString(), "00:00");
    EXPECT_FLOAT_EQ(game()->elapsed, 0);
    AlertBox* pointer = dialog(GameScene::kTagTutorial);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getLocalZOrder(), 10);
    EXPECT_EQ(pointer->getMessage(), textOf(step.key));
    auto* hand = dynamic_cast<engine::MenuItem*>(pointer->getChildren().front()->getChildByTag(AlertBox::kButtonOk));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), (engine::Vec2{win.width / 2 + step.offset.x, win.height / 2 + step.offset.y}));
    const engine::Label* caption = nullptr;
    for (engine::Node* child : pointer->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child)) caption = label;
    ASSERT_NE(caption, nullptr);
    const engine::Node* panel = pointer->getChildByTag(AlertBox::kTagCaptionPanel);
    ASSERT_NE(panel, nullptr);

    // hand_point.png draws its fingertip 16 right of and 25 below the hand's place.
    const engine::Vec2 tip = hand->getPosition() + engine::Vec2{16, -25};
    EXPECT_TRUE(step.target.containsPoint(tip)) << "the fingertip " << tip.x << "," << tip.y;
    const engine::Rect captionBox = worldBox(caption), panelBox = worldBox(panel);
    EXPECT_TRUE(holds(panelBox, captionBox)) << "the caption has a panel of its own";
    EXPECT_TRUE(holds({0, 0, win.width, win.height}, panelBox)) << "the caption stays on the screen";
    EXPECT_FALSE(overlap(panelBox, worldBox(hand))) << "the hand is clear of the caption";
    EXPECT_FALSE(panelBox.containsPoint(tip));
    EXPECT_FALSE(panelBox.containsPoint({step.target.midX(), step.target.midY()})) << "what the hand names shows";
    // The caption lies across the lower buttons, so its panel hides them where they meet
    // instead of the text running over them; the top buttons stay clear.
    for (const engine::Node* button : buttons) {
      ASSERT_NE(button, nullptr);
      if (overlap(captionBox, worldBox(button))) {
        EXPECT_LT(button->getPositionY(), win.height / 2) << "a top button";
      }
    }

    // A tap beside the hand leaves the pointer; the board below does not move either.
    tap({20, 20});
    EXPECT_EQ(dialog(GameScene::kTagTutorial), pointer);
    for (BlockSprite* b : game()->blocks()) EXPECT_EQ(b->getPosition(), board_frame::cellCorner(b->startCol, b->startRow));
    pressItem(hand);
  }
  EXPECT_EQ(dialog(GameScene::kTagTutorial), nullptr);
  run(2.05f);
  EXPECT_NEAR(game()->elapsed, 2.0f, 0.05f);
  EXPECT_EQ(game()->timeLabel->getString(), GetClockStr(game()->playedSeconds()));
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialWalk,
                         testing::Values(Walk{700, 1150, 0, "StringEN.txt"}, Walk{720, 1280, 0, "StringEN.txt"},
                                         Walk{700, 1150, 2, "StringTC.txt"}, Walk{720, 1280, 2, "StringTC.txt"}),
                         walkName);

TEST_P(TimedTutorial, CompletedFirstLevelAndOtherLevelsStartTheClockAtOnce) {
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

INSTANTIATE_TEST_SUITE_P(Frames, TimedTutorial, ::testing::Values(false, true), frameName);
