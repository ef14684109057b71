// The level selection: layout, paging with arrows and dots, the figures of
// page 0 and of each pack page, their refresh when the screen is shown
// again, and what play and the hint button open.
#include "screens/quest_scene.h"

#include <set>

#include "core/puzzle_base.h"
#include "engine/render/sprite.h"
#include "game/game_scene.h"
#include "screens/puzzle_scene.h"
#include "storage/sqlite_db.h"
#include "tests/screens/front_fixture.h"
#include "widgets/store_scene.h"

namespace {

using engine::Director;
using engine::Vec2;

class QuestTest : public FrontTest {
 protected:
  QuestScene* open() {
    show(QuestScene::scene(0));
    return screen<QuestScene>();
  }
  // The value labels of a page have consecutive tags from kTagFirstValue, top line first. Page 0
  // gives pack, level number, best and minimum moves, time and stars; a pack page gives its level
  // count, share solved, stars, time and hints.
  std::vector<std::string> values(QuestScene* quest, int page) {
    std::vector<std::string> out;
    for (int k = 0; k < QuestScene::kLines; ++k) out.push_back(text(quest->getPage(page), QuestScene::kTagFirstValue + k));
    return out;
  }
  void pressPlay(QuestScene* quest) {
    // Each page has a play button under the same tag, so the button is looked up inside the page
    // in view. The run that follows lets the change of scene finish.
    press(item(quest->getPage(quest->getPageView()->getCurrentPageIndex()), QuestScene::kTagPlay));
    run(0.4f);
  }
};

TEST_F(QuestTest, ControlsSitWhereTheWindowHeightPutsThem) {
  // The shift t is a quarter of the height beyond 1150: (1244 - 1150) / 4 = 23.5. Controls near
  // the bottom move up by it and those near the top move down by it.
  const struct {
    int height;
    float t;
  } cases[] = {{1150, 0}, {1244, 23.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    useFrame(700, c.height);
    QuestScene* quest = open();
    ASSERT_NE(quest, nullptr);
    const float h = float(c.height);
    EXPECT_EQ(item(quest, QuestScene::kTagLeft)->getPosition(), Vec2(120, 220 + c.t));
    EXPECT_EQ(item(quest, QuestScene::kTagRight)->getPosition(), Vec2(580, 220 + c.t));
    EXPECT_EQ(item(quest, QuestScene::kTagExit)->getPosition(), Vec2(640, h - 60 - c.t));
    ASSERT_NE(quest->getHintCount(), nullptr);
    // The count is a label inside the hint button, so its parent is the button whose place is
    // checked.
    EXPECT_EQ(quest->getHintCount()->getParent()->getPosition(), Vec2(70, h - 70 - c.t));

    // Dots are the sprites level with the arrows, without the marker that lies over one of them. A
    // set sorts them by x, so the order of the children does not matter. The four stand 60 apart
    // around the middle of the window, x = 350.
    std::set<float> dots;
    for (engine::Node* child : quest->getChildren())
      if (dynamic_cast<engine::Sprite*>(child) && child != quest->getPageMarker() && child->getPositionY() == 220 + c.t)
        dots.insert(child->getPositionX());
    EXPECT_EQ(dots, (std::set<float>{260, 320, 380, 440}));

    // Captions of a pack page: right-aligned at the middle, 40 apart from y0 = H / 2 + 160 down.
    std::vector<float> captionYs;
    for (engine::Node* child : quest->getPage(1)->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getAnchorPoint() == Vec2(1, 0.5f)) {
        EXPECT_EQ(label->getPositionX(), 350);
        captionYs.push_back(label->getPositionY());
      }
    // Gives 735 for a height of 1150 and 782 for 1244. The list of captions is compared in child
    // order, so they must also be added from the top down.
    const float y0 = float(int(h / 2 + 160));
    EXPECT_EQ(captionYs, (std::vector<float>{y0, y0 - 40, y0 - 80, y0 - 120, y0 - 160}));
  }
}

TEST_F(QuestTest, ArrowsMoveOnePageAndStopAtTheEnds) {
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  engine::MenuItem* left = item(quest, QuestScene::kTagLeft);
  engine::MenuItem* right = item(quest, QuestScene::kTagRight);
  // The first step presses left on page 0 and the last presses right on page 3; both must stay
  // put. Every press clicks, even one that cannot turn the page. The marker stands over the dot of
  // its page, for example 260 + 60 * 3 = 440 on the last.
  const struct {
    engine::MenuItem* arrow;
    int page;
  } steps[] = {{left, 0}, {right, 1}, {right, 2}, {left, 1}, {right, 2}, {right, 3}, {right, 3}};
  int clicks = 0;
  for (const auto& s : steps) {
    press(s.arrow);
    run(0.4f);
    EXPECT_EQ(quest->getPageView()->getCurrentPageIndex(), s.page);
    EXPECT_EQ(quest->getPageMarker()->getPositionX(), 260 + 60 * s.page);
    EXPECT_EQ(effectsPlayed("click.wav"), ++clicks);
  }
}

TEST_F(QuestTest, PageZeroShowsTheCurrentLevel) {
  const struct {
    const char* name;
    bool complete;
    std::vector<std::string> values;
  } cases[] = {
      {"not yet solved", false, {"Easy", "14", "?\?/14", "??:??", "?"}},
      {"solved", true, {"Easy", "14", "16/14", "01:35", "2"}},  // best 16, minimum 14, 95 s, 2 stars
  };
  // The unsolved case has to come first, because nothing in the loop takes a completion back. In
  // the second case 95 seconds read as 01:35.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setCurrentLevel(13);  // its minimum is 14
    if (c.complete) complete(13, 2, 16, 95);
    QuestScene* quest = open();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(values(quest, 0), c.values);
    auto* pack = find<engine::Label>(quest->getPage(0), QuestScene::kTagFirstValue);
    EXPECT_EQ(pack->getTextColor(), (engine::Color4B{20, 179, 43, 255}));
  }
}

TEST_F(QuestTest, PageZeroNamesThePackOfALaterLevel) {
  // The third pack starts at index 20000, so index 20004 is its fifth level: the number shown
  // counts within the pack.
  setCurrentLevel(20004);
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(values(quest, 0)[0], "Hard");
  EXPECT_EQ(values(quest, 0)[1], "5");
  EXPECT_EQ(find<engine::Label>(quest->getPage(0), QuestScene::kTagFirstValue)->getTextColor(),
            (engine::Color4B{224, 18, 15, 255}));
}

TEST_F(QuestTest, ASavedLevelOutsideTheCatalogueReadsAsTheFirst) {
  // kLevelCount is one past the last valid index, 1 << 30 is far beyond it, and -3 lies below the
  // first. Play is pressed as well, so the fallback to level 0 must hold for the game that opens
  // and not just for the figures.
  for (int saved : {kLevelCount, 1 << 30, -3}) {
    SCOPED_TRACE(saved);
    setCurrentLevel(saved);
    QuestScene* quest = open();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(values(quest, 0), (std::vector<std::string>{"Easy", "1", "?\?/1", "??:??", "?"}));
    pressPlay(quest);
    GameScene* game = screen<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->levelIndex, 0);
    // The game opened above is still showing, so the next value starts from a cleared director.
    Director::shared().reset();
  }
}

TEST_F(QuestTest, PackPagesShowCountsShareStarsTimeAndHints) {
  // 125 levels of 10,000 make 1.25%, with 125 * 2 = 250 stars and 125 * 10 = 1250 seconds, or
  // 20:50.
  for (int i = 0; i < 125; ++i) complete(i, 2, 20, 10);
  // 3700 seconds pass the hour, so the time gains an hours field: 01:01:40.
  complete(10000, 3, 30, 3700);
  // The last argument marks a solve that used a hint. Such a level counts toward the share (1 /
  // 4384, rounded to 0.02%), the stars and the hints, but its 50 seconds are left out of the time.
  complete(20000, 1, 40, 50, true);
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(values(quest, 1), (std::vector<std::string>{"10000", "1.25%", "250", "20:50", "0"}));
  EXPECT_EQ(values(quest, 2), (std::vector<std::string>{"10000", "0.01%", "3", "01:01:40", "0"}));
  EXPECT_EQ(values(quest, 3), (std::vector<std::string>{"4384", "0.02%", "1", "00:00", "1"}));
}

TEST_F(QuestTest, APackPlayTimePastThirtySevenHoursStaysExact) {
  // The two times add up to 134,219 seconds: 37 hours (133,200), 16 minutes (960) and 59 seconds.
  // Hours do not wrap at 24, and a sum that lost even one second would show in the last field.
  complete(10000, 3, 30, 134000);
  complete(10001, 3, 30, 219);
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(values(quest, 2)[3], "37:16:59");
}

TEST_F(QuestTest, FreshPackPagesShowNothingDone) {
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  // A pack with nothing solved reads as zeros, unlike page 0, where an unsolved level shows
  // question marks.
  EXPECT_EQ(values(quest, 1), (std::vector<std::string>{"10000", "0.00%", "0", "00:00", "0"}));
}

TEST_F(QuestTest, FiguresAreReadAgainOnReturnFromAGame) {
  setCurrentLevel(13);
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  pressPlay(quest);
  GameScene* game = screen<GameScene>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->levelIndex, 13);
  // What the game saves when the level is solved.
  complete(13, 3, 14, 61);
  // Both saves happen while the game covers this screen, and a single frame after the return must
  // be enough for the new figures. Level 14 is unsolved, so page 0 goes back to question marks,
  // while page 1 counts the solved level with its 3 stars and 61 seconds.
  setCurrentLevel(14);
  Director::shared().popScene();
  run(1.0f / 60);
  ASSERT_EQ(screen<QuestScene>(), quest);
  EXPECT_EQ(values(quest, 0), (std::vector<std::string>{"Easy", "15", "?\?/15", "??:??", "?"}));
  EXPECT_EQ(values(quest, 1), (std::vector<std::string>{"10000", "0.01%", "3", "01:01", "0"}));
}

TEST_F(QuestTest, PlayOnAPackPageOpensThatPacksList) {
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  // Pages 1 to 3 stand for packs 0 to 2, so page 2 must open the pack called "Normal".
  quest->getPageView()->setCurrentPageIndex(2);
  // pressPlay() would not do here: it runs past the transition before that could be observed.
  press(item(quest->getPage(2), QuestScene::kTagPlay));
  EXPECT_TRUE(Director::shared().isInTransition());  // the zoom-flip
  run(0.4f);
  PuzzleScene* list = screen<PuzzleScene>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 10000);
  bool titled = false;
  for (engine::Node* child : list->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "Normal") {
      titled = true;
      EXPECT_EQ(label->getTextColor(), (engine::Color4B{255, 198, 0, 255}));
    }
  EXPECT_TRUE(titled);
}

TEST_F(QuestTest, HintButtonOpensTheStoreAndTheCountFollowsTheTotal) {
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->getHintCount()->getString(), "5");  // a new player's hints
  press(quest->getHintCount()->getParent());
  // The store is a child laid over this screen, not a scene of its own, so it is looked for among
  // the children. The count has to go on following the total while the store is open.
  StoreScene* store = nullptr;
  for (engine::Node* child : quest->getChildren())
    if ((store = dynamic_cast<StoreScene*>(child))) break;
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getLocalZOrder(), 10);
  PuzzleBase::getInstance()->saveTotalHint(42);
  run(1.0f / 60);
  EXPECT_EQ(quest->getHintCount()->getString(), "42");
}

// The count follows every saved total, but the store is read only when a
// total was saved or the screen is shown again: a value written behind the
// game's back shows only then.
TEST_F(QuestTest, TheHintCountIsReadWhenTheTotalChangesNotEveryFrame) {
  QuestScene* quest = open();
  ASSERT_NE(quest, nullptr);
  // Written straight to the store, past saveTotalHint(), so nothing tells the screen of a change.
  // The half second that follows gives it many frames in which a needless read would turn the 5
  // into a 9.
  sqliteDB::Share()->setIntegerForKey("hint", 9);
  run(0.5f);
  EXPECT_EQ(quest->getHintCount()->getString(), "5") << "the store was read again without a change";
  PuzzleBase::getInstance()->saveTotalHint(42);
  run(1.0f / 60);
  EXPECT_EQ(quest->getHintCount()->getString(), "42");
  sqliteDB::Share()->setIntegerForKey("hint", 7);
  // An empty scene covers the screen for one frame, so that popping it counts as showing the
  // screen again. No total is saved in between, which leaves the return as the one reason for the
  // 7 to appear.
  Director::shared().pushScene(engine::Scene::create());
  run(1.0f / 60);
  Director::shared().popScene();
  run(1.0f / 60);
  EXPECT_EQ(quest->getHintCount()->getString(), "7") << "shown again, the screen reads the total";
}

TEST_F(QuestTest, ExitReturnsToTheScreenBelow) {
  show(QuestScene::scene(0));
  // Two level selections are stacked so that leaving the upper one has a screen to return to. Both
  // have the same type, so the check needs the depth and a different address; after the pop, top
  // serves just for that comparison.
  Director::shared().pushScene(QuestScene::scene(0));
  run(1.0f / 60);
  QuestScene* top = screen<QuestScene>();
  ASSERT_NE(top, nullptr);
  press(item(top, QuestScene::kTagExit));
  run(1.0f / 60);
  EXPECT_EQ(Director::shared().getSceneStackDepth(), 1u);
  EXPECT_NE(screen<QuestScene>(), top);
}

}  // namespace
