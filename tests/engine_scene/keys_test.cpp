// Key dispatch: which handler of the running scene a key reaches, in what
// order, and the key names scripts use.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/scene/keys.h"
#include "engine/scene/node.h"
#include "engine/scene/transition.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;
using ::testing::ElementsAre;

// A node that writes its name to a journal and takes a key when told to.
class Handler : public Node, public KeyHandler {
 public:
  // Handlers share one journal by reference, so its entries show the order of asking; it must
  // outlive them.
  Handler(std::vector<std::string>& journal, std::string name, bool takes)
      : journal_(journal), name_(std::move(name)), takes_(takes) {}
  bool onKey(Key) override {
    journal_.push_back(name_);
    return takes_;
  }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  bool takes_;
};

class KeysTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    scene = runScene();
  }
  // The pool takes over the reference from new and the parent holds its own, so the returned
  // pointer stays good for as long as the node stays in the tree.
  Handler* add(Node* parent, const std::string& name, bool takes, int z = 0) {
    auto* h = new Handler(journal, name, takes);
    h->autorelease();
    parent->addChild(h, z);
    return h;
  }
  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

TEST_F(KeysTest, TheNodeDrawnOnTopIsAskedFirstUntilOneTakesTheKey) {
  Handler* low = add(scene, "low", false);
  add(low, "low.child", false);
  add(low, "low.under", false, -1);
  add(scene, "high", false, 10);
  add(scene, "later", false);
  // Siblings go from the highest z down, and among equal z the later arrival goes first, so low
  // comes after later. Within low's subtree the child at z 0 precedes low itself and the one at -1
  // follows it.
  EXPECT_FALSE(pressKey(Key::Tab));
  EXPECT_THAT(journal, ElementsAre("high", "later", "low.child", "low", "low.under"));

  journal.clear();
  // It shares z 10 with high but arrived after it, so it is asked first, and taking the key keeps
  // high from being asked.
  add(scene, "modal", true, 10);
  EXPECT_TRUE(pressKey(Key::Enter));
  EXPECT_THAT(journal, ElementsAre("modal"));
}

TEST_F(KeysTest, HiddenNodesAndTheirChildrenAreSkipped) {
  // Both hidden handlers would take the key, so the false result and the lone journal entry show
  // that neither was asked.
  Handler* hidden = add(scene, "hidden", true);
  add(hidden, "hidden.child", true);
  hidden->setVisible(false);
  add(scene, "shown", false, -5);
  EXPECT_FALSE(pressKey(Key::Left));
  EXPECT_THAT(journal, ElementsAre("shown"));
}

TEST_F(KeysTest, AHandlerMayRemoveItselfWhileTakingTheKey) {
  class Leaving : public Node, public KeyHandler {
   public:
    bool onKey(Key) override {
      removeFromParent(true);
      return true;
    }
  };
  auto* leaving = new Leaving;
  leaving->autorelease();
  scene->addChild(leaving);
  EXPECT_TRUE(pressKey(Key::R));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(KeysTest, NoKeyArrivesWithoutASceneOrDuringATransition) {
  Director::shared().reset();
  EXPECT_FALSE(pressKey(Key::Tab));

  Scene* first = runScene();
  add(first, "first", true);
  Scene* second = Scene::create();
  add(second, "second", true);
  Director::shared().pushScene(TransitionSlideInR::create(0.3f, second));
  frames(1);
  ASSERT_TRUE(Director::shared().isInTransition());
  EXPECT_FALSE(pressKey(Key::Tab));
  EXPECT_TRUE(journal.empty());
  // One frame of 1/60 s left the 0.3 s transition under way; thirty more make about 0.5 s, enough
  // to finish it.
  frames(30);
  EXPECT_TRUE(pressKey(Key::Tab));
  EXPECT_THAT(journal, ElementsAre("second"));
}

TEST_F(KeysTest, KeysAreNamedAsScriptsWriteThem) {
  struct Case {
    const char* name;
    // nullopt stands for a name that must be refused. Matching is by exact case, as tab is known
    // and Tab is not.
    std::optional<Key> key;
  } cases[] = {
      {"tab", Key::Tab},     {"shift+tab", Key::BackTab},   {"left", Key::Left}, {"right", Key::Right},
      {"up", Key::Up},       {"down", Key::Down},           {"enter", Key::Enter}, {"backspace", Key::Backspace},
      {"u", Key::U},         {"r", Key::R},                 {"h", Key::H},
      {"", std::nullopt},    {"Tab", std::nullopt},         {"escape", std::nullopt}, {"x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(keyNamed(c.name), c.key) << c.name;
}

}  // namespace
}  // namespace engine
