// Touch dispatch: scene-graph order, claiming, swallowing, touch data and
// which nodes may receive touches.
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/touch.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::SceneTest;
using ::testing::ElementsAre;

// Drives the touch dispatcher by hand over a small scene tree and compares the complete list of
// callbacks heard, so an extra call fails a test just as a missing one does. child() builds the
// tree, and listen() attaches a listener whose callbacks write to the journal and, except on
// cancel, copy the touch into seen. SetUp starts the scene before a test adds nodes, because
// listeners outside the running scene are not asked.
class TouchTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    scene = runScene();
  }
  // A listener on `node` that writes "<name> <event>" to the journal.
  TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow) {
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(swallow);
    // Name and claim are captured by value: the callbacks run long after listen() has returned,
    // when a reference to its argument would dangle.
    l->onTouchBegan = [this, name, claim](const Touch& t) {
      journal.push_back(name + " began");
      seen[name] = t;
      return claim;
    };
    l->onTouchMoved = [this, name](const Touch& t) { journal.push_back(name + " moved"), seen[name] = t; };
    l->onTouchEnded = [this, name](const Touch& t) { journal.push_back(name + " ended"), seen[name] = t; };
    // A cancel leaves seen alone, so the entry there is still the last began, moved or ended
    // touch.
    l->onTouchCancelled = [this, name](const Touch&) { journal.push_back(name + " cancelled"); };
    touches().addListener(l, node);
    return l;
  }
  Node* child(Node* parent, int z) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }
  Scene* scene = nullptr;
  std::vector<std::string> journal;
  // Last touch by listener name. Reading a name that heard nothing creates a default Touch instead
  // of failing.
  std::map<std::string, Touch> seen;
};

// The expected order is the drawing order reversed: z 10 first, then the later of the two z 0
// siblings, then low's subtree, where a child at z 0 lies above its parent and one at z -1 below
// it. The listeners are added in another order, so registration order cannot pass by chance.
TEST_F(TouchTest, TheNodeDrawnOnTopIsAskedFirst) {
  Node* low = child(scene, 0);
  Node* lowChild = child(low, 0);
  Node* lowUnder = child(low, -1);
  Node* high = child(scene, 10);
  Node* sameZLater = child(scene, 0);
  listen(scene, "scene", false, false);
  listen(low, "low", false, false);
  listen(lowChild, "low.child", false, false);
  listen(lowUnder, "low.under", false, false);
  listen(high, "high", false, false);
  listen(sameZLater, "later", false, false);

  touches().touchBegan(0, {1, 1});
  EXPECT_THAT(journal, ElementsAre("high began", "later began", "low.child began", "low began", "low.under began",
                                   "scene began"));
}

TEST_F(TouchTest, SwallowingClaimStopsTheRestAndPlainClaimDoesNot) {
  Node* top = child(scene, 2);
  Node* middle = child(scene, 1);
  Node* bottom = child(scene, 0);
  listen(top, "bar", true, false);
  // The bar claims without swallowing, so the table is still asked; the table swallows, so the
  // game below never hears the touch.
  listen(middle, "table", true, true);
  listen(bottom, "game", true, false);

  touches().touchBegan(0, {5, 5});
  touches().touchMoved(0, {6, 6});
  touches().touchEnded(0, {7, 7});
  EXPECT_THAT(journal, ElementsAre("bar began", "table began", "bar moved", "table moved", "bar ended",
                                   "table ended"));
}

TEST_F(TouchTest, OnlyClaimersHearTheRestOfTheTouch) {
  listen(child(scene, 1), "passer", false, false);
  listen(child(scene, 0), "claimer", true, false);
  touches().touchBegan(0, {1, 1});
  touches().touchMoved(0, {2, 2});
  touches().touchCancelled(0, {2, 2});
  touches().touchMoved(0, {3, 3});  // over: ignored
  EXPECT_THAT(journal, ElementsAre("passer began", "claimer began", "claimer moved", "claimer cancelled"));
}

TEST_F(TouchTest, TouchCarriesPreviousLocationDeltaAndStart) {
  listen(scene, "s", true, true);
  touches().touchBegan(3, {10, 20});
  // At the start the previous location equals the current one, hence no movement yet.
  EXPECT_EQ(seen["s"].getDelta(), Vec2(0, 0));
  touches().touchMoved(3, {15, 32});
  touches().touchMoved(3, {18, 30});
  const Touch& t = seen["s"];
  EXPECT_EQ(t.id, 3);
  EXPECT_EQ(t.getLocation(), Vec2(18, 30));
  EXPECT_EQ(t.getPreviousLocation(), Vec2(15, 32));
  // Measured from the last move only: 18 - 15 = 3 and 30 - 32 = -2, not from the start at (10,
  // 20).
  EXPECT_EQ(t.getDelta(), Vec2(3, -2));
  EXPECT_EQ(t.getStartLocation(), Vec2(10, 20));
}

TEST_F(TouchTest, HiddenDisabledAndOffStageListenersAreSkipped) {
  Node* hiddenParent = child(scene, 0);
  hiddenParent->setVisible(false);
  // The listening node is itself visible; its hidden parent alone must silence it.
  listen(child(hiddenParent, 0), "hidden", true, false);
  listen(child(scene, 0), "disabled", true, false)->setEnabled(false);
  listen(Node::create(), "offstage", true, false);
  listen(scene, "scene", false, false);
  touches().touchBegan(0, {1, 1});
  EXPECT_THAT(journal, ElementsAre("scene began"));
}

TEST_F(TouchTest, CoveredSceneHearsNothingUntilItRunsAgain) {
  listen(scene, "below", true, false);
  Scene* above = Scene::create();
  listen(above, "above", true, false);
  Director::shared().pushScene(above);
  // A frame runs after each push or pop before the tap, so that the scene change has taken effect.
  frames(1);
  tap({1, 1});
  Director::shared().popScene();
  frames(1);
  tap({1, 1});
  EXPECT_THAT(journal, ElementsAre("above began", "above ended", "below began", "below ended"));
}

TEST_F(TouchTest, CleanupRemovesTheNodesListeners) {
  Node* n = child(scene, 0);
  listen(n, "n", true, false);
  EXPECT_EQ(touches().listenerCount(), 1u);
  n->removeFromParent(true);
  EXPECT_EQ(touches().listenerCount(), 0u);
}

TEST_F(TouchTest, ListenerRemovedDuringDispatchIsNotCalled) {
  Node* top = child(scene, 1);
  Node* below = child(scene, 0);
  TouchListener* victim = listen(below, "below", true, false);
  TouchListener* remover = TouchListener::create();
  remover->onTouchBegan = [victim](const Touch&) {
    touches().removeListener(victim);
    // Claims nothing, so the silence of the lower listener can only come from its removal.
    return false;
  };
  touches().addListener(remover, top);
  touches().touchBegan(0, {1, 1});
  EXPECT_TRUE(journal.empty());
}

TEST_F(TouchTest, BeganForATouchAlreadyDownCancelsItFirst) {
  listen(scene, "s", true, false);
  touches().touchBegan(0, {1, 1});
  // Same id with no end in between: the listener gets a cancel to close the first touch before the
  // second begins.
  touches().touchBegan(0, {2, 2});
  EXPECT_THAT(journal, ElementsAre("s began", "s cancelled", "s began"));
}

TEST_F(TouchTest, SecondFingerIsIgnoredWhileOneIsDown) {
  listen(scene, "s", true, false);
  touches().touchBegan(0, {1, 1});
  touches().touchBegan(1, {50, 50});
  touches().touchMoved(1, {60, 60});
  touches().touchEnded(1, {60, 60});
  touches().touchMoved(0, {2, 2});
  touches().touchEnded(0, {2, 2});
  touches().touchBegan(1, {50, 50});  // free again
  EXPECT_THAT(journal, ElementsAre("s began", "s moved", "s ended", "s began"));
  // The journal does not name the finger; the id shows that the last began came from finger 1.
  EXPECT_EQ(seen["s"].id, 1);
}

}  // namespace
}  // namespace engine
