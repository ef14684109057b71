// Every screen a new player meets, in English and Chinese on a short and a
// tall window, read from the scripted driver's dump: no two visible buttons
// or labels meet, and every text is broken by the rules of its script.
#include <set>
#include <utility>

#include "app/init_world.h"
#include "bridge/obj_calls.h"
#include "core/puzzle_base.h"
#include "engine/render/label.h"
#include "game/game_scene.h"
#include "platform/sdl/tree_dump.h"
#include "screens/intro_scene.h"
#include "screens/puzzle_scene.h"
#include "screens/quest_scene.h"
#include "tests/common/child_process.h"
#include "tests/headless/screen_boxes.h"
#include "tests/screens/front_fixture.h"
#include "widgets/store_scene.h"

namespace {

using engine::Director;

TEST(ScreenBoxesTest, FindsPartsThatMeetButNotThoseClippedHiddenInsideOrCovered) {
  const std::string dump =
      "frame=(720,1280) design=(700,1244) visible=(0,0,700,1244)\n"
      "Scene tag=-1 z=0 pos=(0,0) size=(700,1150) visible=1 opacity=255 box=(0,0,700,1150)\n"
      "  Label tag=1 z=1 pos=(40,1010) size=(180,53) visible=1 opacity=255 box=(40,984,180,53) "
      "ink=(44,994,174,33) \"Moves: 0\"\n"
      "  MenuItemSprite tag=2 z=0 pos=(120,1000) size=(110,110) visible=1 opacity=255 box=(150,980,110,110)\n"
      "    Label tag=3 z=20 pos=(55,55) size=(25,44) visible=1 opacity=255 box=(228,1043,25,44) "
      "ink=(230,1050,20,30) \"5\"\n"
      "  MenuItemSprite tag=4 z=0 pos=(0,0) size=(50,50) visible=0 opacity=255 box=(40,984,50,50)\n"
      "  TableView tag=-1 z=0 pos=(0,0) size=(600,400) visible=1 opacity=255 box=(0,0,600,400)\n"
      "    Label tag=5 z=0 pos=(0,0) size=(100,30) visible=1 opacity=255 box=(100,990,100,30) "
      "ink=(100,990,100,30) \"scrolled out\"\n"
      "  MenuItemSprite tag=8 z=0 pos=(0,0) size=(50,50) visible=1 opacity=255 box=(160,480,50,50)\n"
      "  Sprite tag=-1 z=0 pos=(0,0) size=(300,100) visible=1 opacity=255 box=(100,500,300,100)\n"
      "    Label tag=6 z=0 pos=(0,0) size=(200,50) visible=1 opacity=255 box=(150,520,200,50) "
      "ink=(150,520,200,50) \"on its panel\"\n"
      "  Label tag=7 z=0 pos=(0,0) size=(100,50) visible=1 opacity=255 box=(300,560,100,50) "
      "ink=(300,560,100,50) \"beside it\"\n"
      "  MenuItemSprite tag=9 z=0 pos=(0,0) size=(80,30) visible=1 opacity=255 box=(120,460,80,30)\n";
  const std::vector<DumpNode> nodes = parseDump(dump);
  ASSERT_EQ(nodes.size(), 12u);  // the frame line is not a node
  EXPECT_EQ(nodes[1].text, "Moves: 0");
  EXPECT_EQ(nodes[1].box, (engine::Rect{44, 994, 174, 33}));  // a label's glyphs, not its box
  EXPECT_FALSE(nodes[6].box.size.height > 0) << "clipped by the list";
  const std::vector<std::string> found = overlappingParts(nodes);
  // The count sits inside its button, the hidden button and the row scrolled
  // out do not show, and the panel hides the button under its label; the
  // moves label and the button meet, the label beside the panel meets its
  // text, and the button hanging below the panel meets the button under it
  // where the panel does not reach.
  ASSERT_EQ(found.size(), 3u) << testing::PrintToString(found);
  EXPECT_NE(found[0].find("\"Moves: 0\""), std::string::npos) << found[0];
  EXPECT_NE(found[0].find("MenuItemSprite tag=2"), std::string::npos) << found[0];
  EXPECT_NE(found[1].find("MenuItemSprite tag=8 (160,480,50,50) / MenuItemSprite tag=9"), std::string::npos) << found[1];
  EXPECT_NE(found[2].find("\"on its panel\" (150,520,200,50) / Label tag=7"), std::string::npos) << found[2];
}

// Marks that may not start a line, and those that may not end one.
const std::set<std::string> kClosing = {"。", "，", "、", "？", "！", "：", "；", "」", "』", "）", "》", "〉", "…"};
const std::set<std::string> kOpening = {"「", "『", "（", "《", "〈"};

std::string firstCharOf(const std::string& s) {
  size_t n = 1;
  while (n < s.size() && (uint8_t(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(0, n);
}

std::string lastCharOf(const std::string& s) {
  size_t at = s.size();
  while (at > 0 && (uint8_t(s[at - 1]) & 0xC0) == 0x80) --at;
  return at > 0 ? s.substr(at - 1) : "";
}

class Overlaps : public SettingTest {
 protected:
  void SetUp() override {
    SettingTest::SetUp();
    shell.videoReady = true;
  }

  // The screen as it stands: its dump shows no two parts meeting, and its
  // labels break their lines by the rules.
  void look(const std::string& screen) {
    SCOPED_TRACE(screen);
    engine::Scene* scene = Director::shared().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(Director::shared().isInTransition());
    const std::vector<std::string> found = overlappingParts(parseDump(pelmora::shell::dumpTree(*scene)));
    EXPECT_TRUE(found.empty()) << testing::PrintToString(found);
    checkLines(scene);
  }

  void checkLines(const engine::Node* node) {
    if (!node->isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
      const std::optional<std::vector<std::string>> lines = engine::textLines(label->getString(), label->getStyle());
      ASSERT_TRUE(lines);
      for (size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (line.empty()) continue;
        EXPECT_EQ(kClosing.count(firstCharOf(line)), 0u) << "line " << i << " of " << label->getString();
        EXPECT_EQ(kOpening.count(lastCharOf(line)), 0u) << "line " << i << " of " << label->getString();
        // Characters the table joins stay on one line.
        if (i + 1 < lines->size() && !(*lines)[i + 1].empty()) {
          const std::string across = lastCharOf(line) + engine::kWordJoiner + firstCharOf((*lines)[i + 1]);
          EXPECT_EQ(label->getString().find(across), std::string::npos) << "line " << i << " of " << label->getString();
        }
      }
    }
    for (const engine::Node* child : node->getChildren()) checkLines(child);
  }

  template <class T>
  T* top() {
    return screen<T>();
  }
  GameScene* game() { return screen<GameScene>(); }
  // Presses a button of a dialog once it has slid in, and lets it slide away.
  void answer(AlertBox* dialog, int button) {
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetMenu(), nullptr);
    press(dialog->GetMenu()->getChildByTag(button));
    run(0.6f);
  }
};

TEST_P(Overlaps, NoTwoButtonsOrLabelsMeetOnAnyScreen) {
  show(InitWorld::scene());
  run(0.5f);
  look("splash");
  run(2.0f);
  IntroScene* menu = top<IntroScene>();
  ASSERT_NE(menu, nullptr);
  look("main menu");
  press(item(menu, IntroScene::kTagExit));
  run(0.6f);
  look("close question");
  answer(dialogOf(menu, IntroScene::kTagExitDialog), AlertBox::kButtonCancel);

  // The first level, its tutorial, and every question the game asks.
  press(item(menu, IntroScene::kTagPlay));
  run(1);
  ASSERT_NE(game(), nullptr);
  for (int step = 1; step <= 3; ++step) {
    look("tutorial " + std::to_string(step));
    AlertBox* pointer = dialogOf(game(), GameScene::kTagTutorial);
    ASSERT_NE(pointer, nullptr);
    press(find<engine::MenuItem>(pointer, AlertBox::kButtonOk));
    run(0.2f);
  }
  look("game");
  dragBlock(game(), 2, 0, -300);
  look("game with a move");
  press(item(game(), GameScene::kButtonExit));
  run(0.6f);
  look("quit question");
  answer(dialogOf(game(), GameScene::kTagQuit), AlertBox::kButtonCancel);
  press(item(game(), GameScene::kButtonHint));
  run(0.6f);
  look("hint question");
  answer(dialogOf(game(), GameScene::kTagAskHint), AlertBox::kButtonCancel);
  PuzzleBase::getInstance()->saveTotalHint(0);
  press(item(game(), GameScene::kButtonHint));
  run(0.6f);
  look("no hints question");
  answer(dialogOf(game(), GameScene::kTagBuyHint), AlertBox::kButtonOk);
  run(0.3f);
  look("store over the game");
  for (engine::Node* child : game()->getChildren())
    if (auto* store = dynamic_cast<StoreScene*>(child)) store->menCallbackClose(nullptr);
  run(0.6f);
  shell.sells = false;
  press(item(game(), GameScene::kButtonHint));
  run(0.6f);
  look("no hints on a shell that sells none");
  answer(dialogOf(game(), GameScene::kTagBuyHint), AlertBox::kButtonOk);
  shell.sells = true;
  dragBlock(game(), 1, 420, 0);
  run(2.5f);
  look("level completed");
  answer(dialogOf(game(), GameScene::kTagCompleted), AlertBox::kButtonCancel);

  // The level selection, its pages and the store over it, and a pack's list.
  run(0.5f);
  press(item(top<IntroScene>(), IntroScene::kTagPlay));
  run(0.8f);
  QuestScene* quest = top<QuestScene>();
  ASSERT_NE(quest, nullptr);
  for (int page = 0; page < QuestScene::kPageCount; ++page) {
    look("level selection page " + std::to_string(page));
    press(item(quest, QuestScene::kTagRight));
    run(0.8f);
  }
  press(quest->getHintCount()->getParent());
  run(0.8f);
  look("store");
  StoreScene* store = find<StoreScene>(quest, -1);
  ASSERT_NE(store, nullptr);
  press(store->getTableView()->cellAtIndex(0));
  shell.state = kPaymentSucceeded;
  run(1.1f);
  look("purchase done");
  answer(dialogOf(store, StoreScene::kTagResult), AlertBox::kButtonOk);
  press(store->getTableView()->cellAtIndex(1));
  shell.state = kPaymentFailed;
  shell.error = "The payment was declined.";
  run(1.1f);
  look("purchase failed");
  answer(dialogOf(store, StoreScene::kTagResult), AlertBox::kButtonOk);
  store->menCallbackClose(nullptr);
  run(0.6f);
  shell.sells = false;
  press(quest->getHintCount()->getParent());
  run(0.8f);
  look("store on a shell that sells none");
  find<StoreScene>(quest, -1)->menCallbackClose(nullptr);
  run(0.6f);
  press(item(quest->getPage(1), QuestScene::kTagPlay));
  run(0.8f);
  ASSERT_NE(top<PuzzleScene>(), nullptr);
  look("level list");
}

// A run that cannot save: the thanks for a purchase whose hints could not be
// saved, and the store's note in place of its rows. In a child process: the
// hints it holds are that run's.
TEST_P(Overlaps, AStoreThatCannotSaveHasRoomForItsThanksAndItsNote) {
  inChildProcess([&] {
    show(QuestScene::scene(0));
    QuestScene* quest = top<QuestScene>();
    ASSERT_NE(quest, nullptr);
    press(quest->getHintCount()->getParent());
    run(0.8f);
    StoreScene* store = find<StoreScene>(quest, -1);
    ASSERT_NE(store, nullptr);
    press(store->getTableView()->cellAtIndex(0));
    makeStoreUnreadable();
    shell.state = kPaymentSucceeded;
    testing::internal::CaptureStderr();
    run(1.1f);
    testing::internal::GetCapturedStderr();
    look("purchase done, not saved");
    answer(dialogOf(store, StoreScene::kTagResult), AlertBox::kButtonOk);
    store->menCallbackClose(nullptr);
    run(0.6f);
    press(quest->getHintCount()->getParent());
    run(0.8f);
    look("store of a run that cannot save");
  });
}

// The game's header, read from the dump: between the glyphs of the record
// line and those of the moves line below it there stays room, with or
// without a record and with no move or a two-figure count of them.
TEST_P(Overlaps, TheHeadersRecordAndMovesLinesHaveRoomBetweenThem) {
  // Today the gap is 8 points in Chinese and 17 in English, on either frame:
  // this keeps the Chinese lines from being drawn back together (without
  // their room they meet, 2 points into each other).
  constexpr float kLeastRoom = 6;
  struct Case {
    const char* what;
    bool record;
    int moves;
  };
  const Case cases[] = {{"no record, no move", false, 0}, {"a record and twelve moves", true, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Director::shared().reset();
    applyFrame();
    if (c.record) complete(3, 2, 7, 40);
    show(GameScene::createScene(3));
    ASSERT_NE(game(), nullptr);
    for (int move = 0; move < c.moves; ++move) dragBlock(game(), 2, 0, move % 2 ? 100 : -100);
    const std::string record = game()->recordLabel->getString(), moves = game()->moveLabel->getString();
    ASSERT_NE(record.find(c.record ? "7" : "-"), std::string::npos) << record;
    ASSERT_NE(moves.find(std::to_string(c.moves)), std::string::npos) << moves;

    const std::vector<DumpNode> nodes = parseDump(pelmora::shell::dumpTree(*Director::shared().getRunningScene()));
    auto inkOf = [&](const std::string& text) {
      std::vector<engine::Rect> found;
      for (const DumpNode& n : nodes)
        if (n.type == "Label" && n.shown && n.text == text) found.push_back(n.box);
      EXPECT_EQ(found.size(), 1u) << "labels reading " << text;
      return found.empty() ? engine::Rect{} : found.front();
    };
    const engine::Rect above = inkOf(record), below = inkOf(moves);
    ASSERT_GT(above.size.height, 0);
    ASSERT_GT(below.size.height, 0);
    EXPECT_GE(above.minY() - below.maxY(), kLeastRoom) << record << " over " << moves;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Overlaps,
                         testing::ValuesIn(kEverySetting), screenSettingName);

}  // namespace
