// The dialog and the tutorial pointer, hosted on a bare scene.
#include <string>
#include <vector>

#include "engine/render/label.h"
#include "tests/game/game_fixture.h"
#include "widgets/alert_box.h"

namespace {

// Records each answer with the tag the dialog had while it was given.
struct Recorder : AlertBoxDelegate {
  std::vector<std::string> answers;
  void onAlertOk(AlertBox* a) override { answers.push_back("ok " + std::to_string(a->getTag())); }
  void onAlertCancel(AlertBox* a) override { answers.push_back("cancel " + std::to_string(a->getTag())); }
  void onAlertClose(AlertBox* a) override { answers.push_back("close " + std::to_string(a->getTag())); }
};

// Button tags in the menu's child order; a dialog without a menu gives an empty list.
std::vector<int> buttonTags(AlertBox* alert) {
  std::vector<int> tags;
  if (engine::Menu* menu = alert->GetMenu())
    for (engine::Node* item : menu->getChildren()) tags.push_back(item->getTag());
  return tags;
}

// Walks the tree depth first, each label before its own descendants. The text of the node passed
// in is not included, even if it is a label.
std::vector<std::string> labelTexts(const engine::Node* node) {
  std::vector<std::string> texts;
  for (engine::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    for (const std::string& t : labelTexts(child)) texts.push_back(t);
  }
  return texts;
}

}  // namespace

// Shows dialogs on an otherwise empty running scene and lets the recorder collect their answers.
// Time moves only when a test calls run() or a helper that does, so the checks on slides and
// removal depend on the order of these calls.
class Alerts : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
  }
  // The dialog gets tag 77, which the recorder puts into each answer. One frame has already run on
  // return, so animations are a sixtieth of a second in. A test that reads the dialog after it has
  // closed must hold its own reference.
  AlertBox* show(const char* title, const char* message, AlertType type) {
    AlertBox* alert = AlertBox::create(title, message, 77, &recorder, type, engine::TextHAlign::Left);
    scene->addChild(alert, 10, 77);
    run(1.0f / 60);
    return alert;
  }
  engine::Scene* scene = nullptr;
  // Dialogs are given its address, so it has to outlive them; being a fixture member, it lasts for
  // the whole test.
  Recorder recorder;
};

// Each row gives a type, the button tags in menu order, the button to press and the answer due.
// Tag 0 is ok, 1 is cancel and 2 is close. The unknown type 7 still has a menu, but an empty one,
// and its null answer ends that row after the layout checks.
TEST_F(Alerts, TheTypeChoosesTheButtonsAndTheirAnswers) {
  struct Case {
    AlertType type;
    std::vector<int> buttons;
    int pressed;
    const char* answer;
  };
  const Case cases[] = {
      {AlertTypeOkCancel, {1, 0}, 0, "ok 77"},
      {AlertTypeOkCancel, {1, 0}, 1, "cancel 77"},
      {AlertTypeOk, {0}, 0, "ok 77"},
      {AlertTypeCancel, {1}, 1, "cancel 77"},
      {AlertTypeClose, {2}, 2, "close 77"},
      {AlertType(7), {}, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    recorder.answers.clear();
    AlertBox* alert = show("Title", "Message", c.type);
    const engine::RefPtr<AlertBox> keep(alert);  // still readable once it has removed itself
    EXPECT_EQ(buttonTags(alert), c.buttons);
    EXPECT_EQ(alert->GetMenu()->getPositionX(), c.type == AlertTypeOkCancel ? 350 : 500);
    if (!c.answer) continue;
    press(alert, c.pressed);
    EXPECT_EQ(recorder.answers, std::vector<std::string>{c.answer});
    EXPECT_EQ(alert->getTag(), -1) << "after the answer the dialog is no longer found by its tag";
    // A second tap during the exit does nothing.
    pressItem(alert->GetMenu()->getChildByTag(c.pressed));
    EXPECT_EQ(recorder.answers.size(), 1u);
    run(0.55f);
    EXPECT_EQ(alert->getParent(), nullptr) << "removed 0.5 s after the press";
  }
}

// For the title, null and empty differ: null adds no label, empty adds a blank one. For the
// message both mean no box. The expected texts follow the child order, which puts the message
// before the title.
TEST_F(Alerts, TitleAndMessageAreOptional) {
  struct Case {
    const char* title;
    const char* message;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"Leaving?", "Quit this level?", {"Quit this level?", "Leaving?"}},
      {nullptr, "Quit this level?", {"Quit this level?"}},
      {"", "", {""}},  // an empty title is an empty line; an empty message no box at all
      {nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title ? c.title : "(null)");
    AlertBox* alert = show(c.title, c.message, AlertTypeOkCancel);
    ASSERT_NE(alert->GetDLG(), nullptr);
    EXPECT_EQ(labelTexts(alert->GetDLG()), c.texts);
    const size_t boxAndCharacter = (c.message && *c.message) ? 2 : 1;
    // Title and message give 2 + 1 = 3 children, two empty strings 1 + 1 = 2, and two nulls just
    // the character.
    EXPECT_EQ(alert->GetDLG()->getChildrenCount(), boxAndCharacter + (c.title ? 1 : 0));
    // Taken away before the next row, so two dialogs never share tag 77.
    alert->removeFromParent();
  }
}

TEST_F(Alerts, TheDialogSlidesUpAndBlocksWhatLiesBelow) {
  bool reached = false;
  auto* below = engine::TouchListener::create();
  // The assignment is also the return value, so this listener would both note the touch and claim
  // it.
  below->onTouchBegan = [&](const engine::Touch&) { return reached = true; };
  engine::Director::shared().touchDispatcher().addListener(below, scene);
  AlertBox* alert = show("Title", "Message", AlertTypeOk);
  // 0.3 s is 18 frames, so the first covers 1150 / 18, about 64 points: from -1150 to about -1086.
  EXPECT_EQ(alert->getPositionY(), -1150 + 1150.0f / 18) << "one frame into the 0.3 s slide";
  run(0.3f);
  EXPECT_EQ(alert->getPosition(), (engine::Vec2{0, 0}));
  tap({20, 20});
  EXPECT_FALSE(reached);
  run(0.2f);  // the dimming waits 0.3 s, then darkens for 0.2 s
  EXPECT_EQ(alert->getChildByTag(AlertBox::kTagDim)->getOpacity(), 180);
}

TEST_F(Alerts, TheFocusPointerAnswersOnlyOnItsHand) {
  AlertBox* pointer = AlertBox::CreateFocusCursor({300, 600}, "Drag it down", 1029, &recorder);
  scene->addChild(pointer, 10, 1029);
  // The pointer removes itself during the press, with no exit to wait for; without this reference
  // the checks after it could read a freed node.
  const engine::RefPtr<AlertBox> keep(pointer);
  run(1.0f / 60);
  EXPECT_EQ(labelTexts(pointer), std::vector<std::string>{"Drag it down"});
  tap({20, 20});
  tap({600, 1100});
  EXPECT_TRUE(recorder.answers.empty());
  EXPECT_EQ(pointer->getParent(), scene);
  auto* menu = dynamic_cast<engine::Menu*>(pointer->getChildren().front());
  ASSERT_NE(menu, nullptr);
  pressItem(menu->getChildByTag(AlertBox::kButtonOk));
  EXPECT_EQ(recorder.answers, std::vector<std::string>{"ok 1029"});
  EXPECT_EQ(pointer->getParent(), nullptr) << "removed at once";
  // One click in total: the two taps beside the hand were silent as well as unanswered.
  EXPECT_EQ(effectsPlayed("click.wav"), 1);
}

// With a null delegate the press has nobody to tell, yet the dialog must still go through its exit
// and leave the scene.
TEST_F(Alerts, ADialogWithoutDelegateOnlyCloses) {
  AlertBox* alert = AlertBox::create("T", "M", 5, nullptr, AlertTypeOk, engine::TextHAlign::Left);
  scene->addChild(alert, 10, 5);
  const engine::RefPtr<AlertBox> keep(alert);
  press(alert, AlertBox::kButtonOk);
  run(0.55f);
  EXPECT_EQ(alert->getParent(), nullptr);
}
