// The front end by keyboard: dialogs (Enter the main answer, arrows between
// answers), the main menu's buttons, the level selection's pages, the level
// list's rows and the store's rows, each as the mouse would press them.
#include "engine/scene/keys.h"

#include <string>
#include <vector>

#include "core/puzzle_base.h"
#include "game/game_scene.h"
#include "screens/intro_scene.h"
#include "screens/puzzle_scene.h"
#include "screens/quest_scene.h"
#include "tests/screens/front_fixture.h"
#include "widgets/alert_box.h"
#include "widgets/key_focus.h"
#include "widgets/store_scene.h"

namespace {

using engine::Director;
using engine::Key;

class KeysTest : public FrontTest {
 protected:
  // Presses the keys in turn, a frame after each.
  static void keys(const std::vector<Key>& pressed) {
    for (Key key : pressed) {
      engine::pressKey(key);
      run(1.0f / 60);
    }
  }
  IntroScene* menu() {
    show(IntroScene::scene());
    return screen<IntroScene>();
  }
  // The one item of `root` that shows the focus ring, or null.
  static engine::Node* ringed(engine::Node* root) {
    engine::Node* found = nullptr;
    int count = 0;
    walk(root, [&](engine::Node* n) {
      if (hasFocusRing(n)) found = n, ++count;
    });
    EXPECT_LE(count, 1);
    return found;
  }
  template <class F>
  static void walk(engine::Node* node, F f) {
    f(node);
    for (engine::Node* child : node->getChildren()) walk(child, f);
  }
};

TEST_F(KeysTest, ADialogTakesEveryKeyEnterIsItsFocusedAnswerAndTheFocusStartsOnTheMainOne) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool quits;  // OK of the exit question ends the program
  } cases[] = {
      {"Enter", {Key::Enter}, true},
      {"a first arrow only shows the focus", {Key::Left, Key::Enter}, true},
      {"Left to the other answer", {Key::Left, Key::Left, Key::Enter}, false},
      {"and Right back", {Key::Left, Key::Left, Key::Right, Key::Enter}, true},
      {"nothing lies further right", {Key::Right, Key::Right, Key::Right, Key::Enter}, true},
      {"Up and Down find no answer", {Key::Left, Key::Up, Key::Down, Key::Enter}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntroScene* intro = menu();
    ASSERT_TRUE(intro->onBack());
    run(0.5f);
    AlertBox* dialog = dialogOf(intro, IntroScene::kTagExitDialog);
    ASSERT_NE(dialog, nullptr);
    keys({Key::Tab, Key::U, Key::H});  // not a dialog's keys, and not the menu's below
    keys(c.keys);
    run(0.6f);
    EXPECT_EQ(Director::shared().hasEnded(), c.quits);
    EXPECT_EQ(dialogOf(intro, IntroScene::kTagExitDialog), nullptr);
    EXPECT_EQ(Director::shared().getSceneStackDepth(), 1u);  // play was never pressed
    Director::shared().reset();
  }
}

TEST_F(KeysTest, TheRingShowsOnTheFocusedAnswerAndADialogOnItsWayOutTakesKeysWithoutActing) {
  IntroScene* intro = menu();
  intro->onBack();
  run(0.5f);
  AlertBox* dialog = dialogOf(intro, IntroScene::kTagExitDialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ringed(dialog), nullptr);  // none before a key
  keys({Key::Right});
  EXPECT_EQ(ringed(dialog), item(dialog, AlertBox::kButtonOk));
  keys({Key::Left});
  EXPECT_EQ(ringed(dialog), item(dialog, AlertBox::kButtonCancel));
  keys({Key::Enter});  // cancel: the dialog slides away
  keys({Key::Enter, Key::Right, Key::Enter});
  EXPECT_FALSE(Director::shared().hasEnded());
  run(0.6f);
  EXPECT_EQ(Director::shared().getSceneStackDepth(), 1u);
}

TEST_F(KeysTest, TheMainMenusArrowsGoToTheButtonThatWayAndEnterPressesIt) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int focused;
  } cases[] = {
      {"the focus starts on play", {Key::Down}, IntroScene::kTagPlay},
      {"left of play: more games", {Key::Left, Key::Left}, IntroScene::kTagMoreGames},
      {"up from play: the sound, straight above", {Key::Up, Key::Up}, IntroScene::kTagSound},
      {"right of the sound: exit", {Key::Up, Key::Up, Key::Right}, IntroScene::kTagExit},
      {"down from more games: nothing", {Key::Left, Key::Left, Key::Down}, IntroScene::kTagMoreGames},
      {"up from more games: the sound, not play 20 points higher", {Key::Left, Key::Left, Key::Up},
       IntroScene::kTagSound},
      {"down from exit: play", {Key::Up, Key::Up, Key::Right, Key::Down}, IntroScene::kTagPlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntroScene* intro = menu();
    keys(c.keys);
    EXPECT_EQ(ringed(intro), item(intro, c.focused));
    Director::shared().reset();
  }

  IntroScene* intro = menu();
  keys({Key::Left, Key::Left, Key::Enter});
  EXPECT_EQ(shell.moreApps, 1);
  EXPECT_EQ(ringed(intro), item(intro, IntroScene::kTagMoreGames));  // the focus stays where it was
  keys({Key::Up, Key::Right, Key::Enter});  // sound, exit: the exit question
  EXPECT_NE(dialogOf(intro, IntroScene::kTagExitDialog), nullptr);
  EXPECT_EQ(effectsPlayed("click.wav"), 2);
}

TEST_F(KeysTest, EnterOnTheMainMenuPlaysAsThePlayButtonDoes) {
  menu();
  keys({Key::Enter});
  run(0.4f);
  GameScene* game = screen<GameScene>();
  ASSERT_NE(game, nullptr);  // a new player: level 0 at once
  EXPECT_EQ(game->levelIndex, 0);
}

TEST_F(KeysTest, TheLevelSelectionTurnsPagesPlaysThePageShownAndOpensTheStore) {
  show(QuestScene::scene(0));
  QuestScene* quest = screen<QuestScene>();
  ASSERT_NE(quest, nullptr);
  keys({Key::Left});  // page 0 has nothing to its left
  EXPECT_EQ(quest->getPageView()->getCurrentPageIndex(), 0);
  keys({Key::Right, Key::Right, Key::Right, Key::Right, Key::Left});
  run(0.5f);
  EXPECT_EQ(quest->getPageView()->getCurrentPageIndex(), 2);
  EXPECT_EQ(effectsPlayed("click.wav"), 6);

  keys({Key::H});
  StoreScene* store = find<StoreScene>(quest, engine::Node::kInvalidTag);
  ASSERT_NE(store, nullptr);
  run(0.6f);
  keys({Key::Left, Key::Enter});  // the store is modal: the page stays, nothing opens
  EXPECT_EQ(quest->getPageView()->getCurrentPageIndex(), 2);
  ASSERT_TRUE(pressBack());
  run(0.6f);

  keys({Key::Enter});
  run(0.4f);
  ASSERT_NE(screen<PuzzleScene>(), nullptr);
  keys({Key::Enter});  // its first row
  run(0.4f);
  GameScene* game = screen<GameScene>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->levelIndex, PuzzleBase::getInstance()->packs[1].first);  // the second pack's list
}

TEST_F(KeysTest, TheLevelListsFocusStartsOnTheFirstUnsolvedRowScrollsAlongAndOpensOnlyOpenRows) {
  complete(0, 3, 1, 10);
  complete(1, 3, 1, 10);
  show(PuzzleScene::scene("Easy", 0));
  run(0.4f);
  PuzzleScene* list = screen<PuzzleScene>();
  ASSERT_NE(list, nullptr);
  engine::TableView* table = list->getTableView();
  keys({Key::Down});  // the first press shows the focus on row 2
  EXPECT_EQ(ringed(table), table->cellAtIndex(2));
  keys({Key::Up, Key::Up, Key::Up, Key::Up});
  EXPECT_EQ(ringed(table), table->cellAtIndex(0));
  for (int i = 0; i < 20; ++i) keys({Key::Down});
  ASSERT_NE(table->cellAtIndex(20), nullptr);  // scrolled along
  EXPECT_EQ(ringed(table), table->cellAtIndex(20));

  keys({Key::Enter});  // row 20 is locked
  run(0.4f);
  EXPECT_EQ(screen<PuzzleScene>(), list);
  EXPECT_EQ(effectsPlayed("click.wav"), 0);
  for (int i = 0; i < 18; ++i) keys({Key::Up});
  keys({Key::Enter});
  run(0.4f);
  GameScene* game = screen<GameScene>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->levelIndex, 2);
}

TEST_F(KeysTest, TheStoresRowsTakeArrowsAndEnterAndNoKeyReachesTheScreenBelow) {
  shell.products = 5;
  show(QuestScene::scene(0));
  QuestScene* quest = screen<QuestScene>();
  ASSERT_NE(quest, nullptr);
  StoreScene* store = StoreScene::create();
  quest->addChild(store, kDialogZ);
  run(0.6f);
  keys({Key::Down, Key::Down, Key::Down, Key::Right});
  EXPECT_EQ(ringed(store->getTableView()), store->getTableView()->cellAtIndex(2));
  EXPECT_EQ(quest->getPageView()->getCurrentPageIndex(), 0);
  keys({Key::Enter});
  EXPECT_EQ(shell.bought, std::vector<std::string>{"pelmora_120_hints"});
  keys({Key::Up, Key::Enter});  // the purchase is under way: the spinner holds further ones off
  EXPECT_EQ(shell.bought.size(), 1u);
}

}  // namespace
