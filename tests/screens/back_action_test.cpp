// Esc on the desktop: the back action does what the top screen's exit or
// close button does, and a dialog on top takes it first.
#include "widgets/screen_parts.h"

#include "engine/scene/transition.h"
#include "game/game_scene.h"
#include "screens/intro_scene.h"
#include "screens/puzzle_scene.h"
#include "screens/quest_scene.h"
#include "tests/screens/front_fixture.h"
#include "widgets/store_scene.h"

namespace {

using engine::Director;

class BackActionTest : public FrontTest {
 protected:
  IntroScene* menu() {
    show(IntroScene::scene());
    return screen<IntroScene>();
  }
  // Stacks a screen over the current one, where show() in menu() sets up the bottom screen, so
  // that back has something to pop to.
  void push(engine::Scene* scene) {
    Director::shared().pushScene(scene);
    run(0.1f);
  }
};

TEST_F(BackActionTest, PushedScreensPopBackToTheMenu) {
  struct Case {
    const char* name;
    engine::Scene* (*make)();
  } cases[] = {
      {"level selection", [] { return QuestScene::scene(0); }},
      {"level list", [] { return PuzzleScene::scene("Easy", 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntroScene* bottom = menu();
    push(c.make());
    ASSERT_EQ(Director::shared().getSceneStackDepth(), 2u);
    EXPECT_TRUE(pressBack());
    run(0.1f);
    // The same object as before the push: the menu was uncovered, not built again.
    EXPECT_EQ(screen<IntroScene>(), bottom);
    EXPECT_EQ(effectsPlayed("click.wav"), 1);
    audio().clearCalls();
    // Effects and the scene stack outlive a pass of the loop. Without clearing both, the next case
    // would count two clicks and its depth check would not start from a lone menu.
    Director::shared().reset();
  }
}

TEST_F(BackActionTest, TheMenuAsksBeforeLeavingAndADialogTakesEscFirst) {
  IntroScene* intro = menu();
  EXPECT_TRUE(pressBack());
  ASSERT_NE(intro->getChildByTag(IntroScene::kTagExitDialog), nullptr);
  // The dialog gets time to open before the second back, which must reach it and not the menu
  // beneath.
  run(0.5f);
  EXPECT_TRUE(pressBack());  // the dialog's cancel
  run(0.6f);
  EXPECT_EQ(intro->getChildByTag(IntroScene::kTagExitDialog), nullptr);
  // Both of the dialog's answers could close it; a director still running shows that back chose to
  // stay.
  EXPECT_FALSE(Director::shared().hasEnded());
}

TEST_F(BackActionTest, AnOpenStoreClosesAndLeavesItsScreen) {
  show(QuestScene::scene(0));
  QuestScene* quest = screen<QuestScene>();
  ASSERT_NE(quest, nullptr);
  quest->addChild(StoreScene::create(), 10);
  run(0.6f);
  EXPECT_TRUE(pressBack());
  run(0.6f);
  // The store was added without a tag, so it is looked for by type among the children.
  for (engine::Node* child : quest->getChildren()) EXPECT_EQ(dynamic_cast<StoreScene*>(child), nullptr);
  EXPECT_EQ(screen<QuestScene>(), quest);
}

TEST_F(BackActionTest, TheGameAsksBeforeLeavingAMoveAndLeavesAnUntouchedBoard) {
  IntroScene* bottom = menu();
  push(GameScene::createScene(5));
  GameScene* game = screen<GameScene>();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(pressBack());  // no move yet: straight back
  run(0.1f);
  EXPECT_EQ(screen<IntroScene>(), bottom);

  // The first game has been popped, so the second half needs a new one and a newly fetched
  // pointer.
  push(GameScene::createScene(5));
  game = screen<GameScene>();
  ASSERT_NE(game, nullptr);
  // The cart one cell to the right: one move on the board.
  engine::TouchDispatcher& touches = Director::shared().touchDispatcher();
  touches.touchBegan(1, {150, 675});
  // Ten steps of 10 points, one per frame, carry the touch from x 150 to 250, as a finger would
  // drag it.
  for (int i = 1; i <= 10; ++i) {
    touches.touchMoved(1, {150.0f + 10 * float(i), 675});
    run(1.0f / 60);
  }
  touches.touchEnded(1, {250, 675});
  run(0.3f);
  // Back asks only once a move is recorded, so the drag must have counted before the question is
  // tested.
  ASSERT_EQ(game->listUserMove().size(), 1u);
  EXPECT_TRUE(pressBack());
  ASSERT_NE(game->getChildByTag(GameScene::kTagQuit), nullptr);
  run(0.5f);
  EXPECT_TRUE(pressBack());  // the question's cancel
  run(0.6f);
  EXPECT_EQ(game->getChildByTag(GameScene::kTagQuit), nullptr);
  EXPECT_EQ(screen<GameScene>(), game);
}

TEST_F(BackActionTest, NothingHappensDuringATransition) {
  menu();
  Director::shared().pushScene(engine::TransitionSlideInR::create(0.3f, QuestScene::scene(0)));
  // One frame of a 0.3 second slide leaves the transition under way; the assert below makes sure
  // of it, or the refusal of back would prove nothing.
  run(1.0f / 60);
  ASSERT_TRUE(Director::shared().isInTransition());
  EXPECT_FALSE(pressBack());
}

}  // namespace
