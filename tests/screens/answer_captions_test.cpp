// Every question a player can meet, opened as the player opens it, in English
// and Chinese on a short and a tall window: each answer button carries the
// caption of its answer from the string table, next to its own button.
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "bridge/obj_calls.h"
#include "core/puzzle_base.h"
#include "game/game_scene.h"
#include "platform/sdl/tree_dump.h"
#include "screens/intro_scene.h"
#include "tests/headless/screen_boxes.h"
#include "tests/screens/front_fixture.h"
#include "text/localized_string.h"
#include "widgets/alert_box.h"
#include "widgets/store_scene.h"

namespace {

using engine::Director;

// How far (in points) a caption's glyphs may stand from its button's box.
constexpr float kNearItsButton = 16;

struct Answer {
  int button;
  const char* key;
};

class AnswerCaptions : public SettingTest {
 protected:
  // A fresh director running a game of that level, with hints in hand.
  GameScene* openGame(int level, int hints = 5) {
    Director::shared().reset();
    applyFrame();
    PuzzleBase::getInstance()->saveTotalHint(hints);
    show(GameScene::createScene(level));
    return screen<GameScene>();
  }
  // The level's board solved the shortest way; its dialog, once the cart has driven out.
  AlertBox* solve(GameScene* game) {
    dragBlock(game, 2, 0, -300);
    dragBlock(game, 1, 420, 0);
    run(0.65f);
    return dialogOf(game, GameScene::kTagCompleted);
  }
  // Taps a dialog's button once the dialog has slid in.
  void answer(AlertBox* dialog, int button) {
    if (!dialog || !dialog->GetMenu()) return;
    run(0.35f);
    press(dialog->GetMenu()->getChildByTag(button));
  }
  // The store opened from the offer of a game with no hints left.
  StoreScene* storeOverGame() {
    shell.sells = true;
    GameScene* game = openGame(3, 0);
    press(item(game, GameScene::kButtonHint));
    answer(dialogOf(game, GameScene::kTagBuyHint), AlertBox::kButtonOk);
    run(0.6f);
    for (engine::Node* child : game->getChildren())
      if (auto* store = dynamic_cast<StoreScene*>(child)) return store;
    return nullptr;
  }
  // The store's word on a purchase that ends in `state`.
  AlertBox* purchaseResult(int state) {
    StoreScene* store = storeOverGame();
    if (!store) return nullptr;
    press(store->getTableView()->cellAtIndex(0));
    shell.state = state;
    shell.error = "The payment was declined.";
    run(1.1f);
    return dialogOf(store, StoreScene::kTagResult);
  }

  // The dialog, slid in, read from the dump: its buttons are those of
  // `answers`, each with one shown caption of its key's text, centred over
  // its button, within kNearItsButton of it and clear of every button.
  void checkCaptions(AlertBox* dialog, const std::vector<Answer>& answers) {
    ASSERT_NE(dialog, nullptr);
    const int tag = dialog->getTag();
    run(0.35f);
    const std::vector<DumpNode> nodes = parseDump(pelmora::shell::dumpTree(*Director::shared().getRunningScene()));
    int box = -1;
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].type == "AlertBox" && nodes[i].tag == tag) box = int(i);
    ASSERT_GE(box, 0) << "no dialog with tag " << tag << " in the dump";

    std::map<int, size_t> buttons;  // tag -> index in the dump
    for (size_t i = 0; i < nodes.size(); ++i) {
      const int menu = nodes[i].parent;
      if (menu >= 0 && nodes[size_t(menu)].type == "Menu" && nodes[size_t(menu)].tag == AlertBox::kTagMenu &&
          nodes[size_t(menu)].parent == box)
        buttons[nodes[i].tag] = i;
    }
    std::set<int> shown, expected;
    for (const auto& [buttonTag, index] : buttons) shown.insert(buttonTag);
    for (const Answer& a : answers) expected.insert(a.button);
    EXPECT_EQ(shown, expected) << "the dialog's buttons";

    const engine::Size win = Director::shared().getWinSize();
    for (const Answer& a : answers) {
      SCOPED_TRACE(a.key);
      const auto found = buttons.find(a.button);
      if (found == buttons.end()) continue;
      const DumpNode& button = nodes[found->second];
      std::vector<const DumpNode*> captions;
      for (const DumpNode& n : nodes)
        if (n.parent == int(found->second) && n.type == "Label" && n.tag == AlertBox::kTagAnswer)
          captions.push_back(&n);
      ASSERT_EQ(captions.size(), 1u) << "button " << a.button << " has no caption of its own";
      const DumpNode& caption = *captions.front();
      EXPECT_STRNE(textOf(a.key), a.key) << "the string table has the key";
      EXPECT_EQ(caption.text, textOf(a.key));
      EXPECT_TRUE(caption.shown);
      const engine::Rect c = caption.box, b = button.box;
      ASSERT_GT(c.size.width, 0) << "the caption draws nothing";
      EXPECT_GE(c.midX(), b.minX());
      EXPECT_LE(c.midX(), b.maxX());
      const float gap = std::max(c.minY() - b.maxY(), b.minY() - c.maxY());
      EXPECT_GE(gap, 0) << "the caption lies on its button";
      EXPECT_LE(gap, kNearItsButton) << "the caption stands away from its button";
      for (const auto& [otherTag, other] : buttons)
        EXPECT_FALSE(overlap(c, nodes[other].box)) << "the caption meets button " << otherTag;
      EXPECT_TRUE(holds({0, 0, win.width, win.height}, c)) << "the caption leaves the window";
    }
  }
};

TEST_P(AnswerCaptions, EachAnswerOfEveryQuestionIsCaptionedByItsButton) {
  struct Question {
    const char* name;
    std::function<AlertBox*()> open;
    std::vector<Answer> answers;
  };
  const int ok = AlertBox::kButtonOk, cancel = AlertBox::kButtonCancel;
  // The dialog the hint button opens with that many hints, on a shell that sells hint packs or not.
  auto hintPressed = [&](int hints, bool sells, int dialogTag) {
    shell.sells = sells;
    GameScene* game = openGame(3, hints);
    press(item(game, GameScene::kButtonHint));
    return dialogOf(game, dialogTag);
  };
  const Question questions[] = {
      {"close the program from the main menu",
       [&] {
         Director::shared().reset();
         applyFrame();
         show(IntroScene::scene());
         run(0.5f);
         IntroScene* menu = screen<IntroScene>();
         if (!menu) return static_cast<AlertBox*>(nullptr);
         press(item(menu, IntroScene::kTagExit));
         return dialogOf(menu, IntroScene::kTagExitDialog);
       },
       {{cancel, "answer_stay"}, {ok, "answer_close"}}},
      {"quit the level after a move",
       [&] {
         GameScene* game = openGame(3);
         dragBlock(game, 2, 0, -100);
         press(item(game, GameScene::kButtonExit));
         return dialogOf(game, GameScene::kTagQuit);
       },
       {{cancel, "answer_stay"}, {ok, "answer_quit"}}},
      {"use a hint", [&] { return hintPressed(5, true, GameScene::kTagAskHint); },
       {{cancel, "answer_no"}, {ok, "answer_use_hint"}}},
      {"no hints left: get more in the shop", [&] { return hintPressed(0, true, GameScene::kTagBuyHint); },
       {{cancel, "answer_no"}, {ok, "answer_shop"}}},
      {"no hints left on a shell that sells none", [&] { return hintPressed(0, false, GameScene::kTagBuyHint); },
       {{ok, "answer_ok"}}},
      {"level completed", [&] { return solve(openGame(3)); },
       {{cancel, "answer_back"}, {ok, "answer_next"}, {GameScene::kButtonReplay, "answer_replay"}}},
      {"last level of a pack completed", [&] { return solve(openGame(9999)); },
       {{cancel, "answer_back"}, {ok, "answer_ok"}, {GameScene::kButtonReplay, "answer_replay"}}},
      // The rating is asked on every eighth next level of the program's run,
      // whatever ran before: up to eight levels, stopping at the question.
      {"rate the game",
       [&] {
         GameScene* game = openGame(3);
         for (int level = 0; level < 8; ++level) {
           answer(solve(game), ok);
           if (AlertBox* rate = dialogOf(game, GameScene::kTagRate)) return rate;
           run(1.2f);
         }
         return static_cast<AlertBox*>(nullptr);
       },
       {{cancel, "answer_later"}, {ok, "answer_rate"}}},
      {"store: purchase done", [&] { return purchaseResult(kPaymentSucceeded); }, {{ok, "answer_ok"}}},
      {"store: purchase failed", [&] { return purchaseResult(kPaymentFailed); }, {{ok, "answer_ok"}}},
  };
  for (const Question& q : questions) {
    SCOPED_TRACE(q.name);
    checkCaptions(q.open(), q.answers);
  }
}

INSTANTIATE_TEST_SUITE_P(Questions, AnswerCaptions,
                         testing::ValuesIn(kEverySetting), screenSettingName);

}  // namespace
