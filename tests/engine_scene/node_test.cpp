// The node tree: child order, tags, removal, geometry, the life-cycle hooks
// and the opacity/colour cascade.
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "scene_fixture.h"

namespace engine {
namespace {

using testing::RecordingRenderer;
using testing::SceneTest;
using ::testing::ElementsAre;

class NodeTest : public SceneTest {};

std::vector<int> tagsOf(const Node* parent) {
  std::vector<int> tags;
  for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
  return tags;
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
  Node* parent = Node::create();
  parent->addChild(Node::create(), 1, 10);
  parent->addChild(Node::create(), -1, 11);
  parent->addChild(Node::create(), 0, 12);
  parent->addChild(Node::create(), 1, 13);
  parent->addChild(Node::create(), 0, 14);
  // By z: 11 at -1, then 12 and 14 at 0, then 10 and 13 at 1, with equal z kept in order of
  // arrival.
  EXPECT_THAT(tagsOf(parent), ElementsAre(11, 12, 14, 10, 13));

  // Moving a node to another z puts it last among its new equals.
  parent->getChildByTag(12)->setLocalZOrder(1);
  EXPECT_THAT(tagsOf(parent), ElementsAre(11, 14, 10, 13, 12));
}

TEST_F(NodeTest, LookUpAndRemovalByTag) {
  Node* parent = Node::create();
  Node* a = Node::create();
  parent->addChild(a, 0, 5);
  parent->addChild(Node::create(), 0, 6);
  EXPECT_EQ(parent->getChildByTag(5), a);
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
  a->setTag(-1);  // tags may change after adding
  EXPECT_EQ(parent->getChildByTag(-1), a);

  parent->removeChildByTag(6);
  EXPECT_THAT(tagsOf(parent), ElementsAre(-1));
  parent->removeChildByTag(42);  // absent: nothing happens
  // No frame has run since a was created, so the pool still holds it and it can be asked after
  // leaving its parent.
  a->removeFromParent();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTest, RefusesAChildThatHasAParentOrIsItself) {
  Node* first = Node::create();
  Node* second = Node::create();
  Node* child = Node::create();
  first->addChild(child);
  second->addChild(child);
  first->addChild(first);
  first->addChild(nullptr);
  EXPECT_EQ(child->getParent(), first);
  EXPECT_EQ(second->getChildrenCount(), 0u);
  EXPECT_EQ(first->getChildrenCount(), 1u);
  // One line for each refusal: the child that already has a parent, the node added to itself, and
  // the null pointer.
  EXPECT_EQ(logged().size(), 3u);
}

TEST_F(NodeTest, ParentKeepsItsChildrenAlive) {
  // The RefPtr keeps the parent through the drain below; the child gets no such hold, so the count
  // of 1 is the parent's own.
  RefPtr<Node> parent(Node::create());
  Node* child = Node::create();
  parent->addChild(child);
  frames(1);  // drains the pool
  EXPECT_EQ(child->referenceCount(), 1u);
  // This raises the count to 2, so the removal drops it to 1 and the child can still be read; the
  // release then frees it.
  child->retain();
  parent->removeChild(child);
  EXPECT_EQ(child->referenceCount(), 1u);
  child->release();
}

struct BoxCase {
  const char* name;
  Vec2 anchor;
  bool ignoreAnchor;
  float scale;
  Rect expected;
};

// The box's origin is the position less anchor times scaled size: at anchor x 0.8, 100 - 0.8 × 20
// = 84. When the anchor is ignored, the position marks the unscaled lower-left corner, but scaling
// still works about the anchor: 100 + 10 - 20 = 90 across and 200 + 20 - 40 = 180 up.
TEST_F(NodeTest, BoundingBoxFollowsPositionAnchorAndScale) {
  const BoxCase cases[] = {
      {"anchor centre", {0.5f, 0.5f}, false, 1, {90, 180, 20, 40}},
      {"anchor lower-left", {0, 0}, false, 1, {100, 200, 20, 40}},
      {"anchor top-left", {0, 1}, false, 1, {100, 160, 20, 40}},
      {"anchor (0.8, 0)", {0.8f, 0}, false, 1, {84, 200, 20, 40}},
      {"scaled about the anchor", {0.5f, 0.5f}, false, 2, {80, 160, 40, 80}},
      {"ignoring the anchor", {0.5f, 0.5f}, true, 1, {100, 200, 20, 40}},
      {"ignoring, scaled about the centre", {0.5f, 0.5f}, true, 2, {90, 180, 40, 80}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::create();
    n->setContentSize({20, 40});
    n->setPosition(100, 200);
    n->setAnchorPoint(c.anchor);
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    n->setScale(c.scale);
    const Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, c.expected.origin.x);
    EXPECT_FLOAT_EQ(box.origin.y, c.expected.origin.y);
    EXPECT_FLOAT_EQ(box.size.width, c.expected.size.width);
    EXPECT_FLOAT_EQ(box.size.height, c.expected.size.height);
  }
}

TEST_F(NodeTest, RotationIsClockwiseAsSeen) {
  Node* n = Node::create();
  n->setContentSize({10, 10});
  n->setRotation(90);
  // The content's right-hand point (10, 0) turns clockwise to below the anchor.
  const Vec2 p = n->convertToWorldSpace({10, 0});
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpace) {
  Node* parent = Node::create();
  parent->setContentSize({100, 100});
  parent->setAnchorPoint({0.5f, 0.5f});
  parent->setPosition(300, 400);  // lower-left at (250, 350)
  parent->setScale(2);            // lower-left at (200, 300)
  Node* child = Node::create();
  child->setPosition(10, 20);  // from the parent's lower-left corner
  parent->addChild(child);

  // The parent's scale doubles the child's offset: 200 + 2 × 10 = 220 and 300 + 2 × 20 = 340.
  const Vec2 world = child->convertToWorldSpace({0, 0});
  EXPECT_FLOAT_EQ(world.x, 220);
  EXPECT_FLOAT_EQ(world.y, 340);
  // The way back divides by the scale: (230 - 220) / 2 = 5 and (350 - 340) / 2 = 5.
  const Vec2 back = child->convertToNodeSpace({230, 350});
  EXPECT_FLOAT_EQ(back.x, 5);
  EXPECT_FLOAT_EQ(back.y, 5);
}

// Logs the hooks of a named node into a shared journal, before the base
// walks the children.
class Hooked : public Node {
 public:
  // Only the pointer to the journal is stored, so the journal must live until the node's last hook
  // has run.
  bool init(std::string name, std::vector<std::string>* journal) {
    name_ = std::move(name), journal_ = journal;
    return true;
  }
  void onEnter() override {
    journal_->push_back("enter " + name_);
    Node::onEnter();
  }
  void onExit() override {
    journal_->push_back("exit " + name_);
    Node::onExit();
  }
  void cleanup() override {
    journal_->push_back("cleanup " + name_);
    Node::cleanup();
  }

 private:
  using Node::init;  // hidden on purpose: a Hooked node needs its name
  std::string name_;
  std::vector<std::string>* journal_ = nullptr;
};

TEST_F(NodeTest, HooksRunWhenJoiningAndLeavingTheStage) {
  std::vector<std::string> journal;
  Scene* scene = runScene();
  Hooked* offStage = create<Hooked>("a", &journal);
  Hooked* child = create<Hooked>("b", &journal);
  offStage->addChild(child);
  EXPECT_TRUE(journal.empty());  // not on the stage yet

  scene->addChild(offStage);
  EXPECT_THAT(journal, ElementsAre("enter a", "enter b"));
  EXPECT_TRUE(child->isRunning());

  journal.clear();
  offStage->retain();
  // False leaves out the cleanup, so the journal has only the exits; the later call with true adds
  // the cleanups after both exits.
  offStage->removeFromParent(false);
  EXPECT_THAT(journal, ElementsAre("exit a", "exit b"));
  journal.clear();
  scene->addChild(offStage);
  offStage->release();
  // This also takes both nodes off the stage before the journal goes out of scope, so the
  // director's reset in TearDown calls no hook on them.
  offStage->removeFromParent(true);
  EXPECT_THAT(journal, ElementsAre("enter a", "enter b", "exit a", "exit b", "cleanup a", "cleanup b"));
}

TEST_F(NodeTest, VisibleOnScreenNeedsEveryAncestorVisible) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  EXPECT_TRUE(child->isVisibleOnScreen());
  parent->setVisible(false);
  // The child's own flag is untouched by hiding the parent; only the on-screen question looks up
  // the tree.
  EXPECT_TRUE(child->isVisible());
  EXPECT_FALSE(child->isVisibleOnScreen());
}

// ---- Cascade -----------------------------------------------------------------

// Records the state it is drawn with.
class Probe : public Node {
 public:
  // drawn tells a real draw from a state that still holds its defaults.
  void draw(Renderer&, const DrawState& state) override { seen = state, drawn = true; }
  DrawState seen;
  bool drawn = false;
};

TEST_F(NodeTest, OpacityAndColourPassToChildren) {
  RecordingRenderer renderer;
  Node* dialog = Node::create();
  dialog->setOpacity(51);  // 0.2
  dialog->setColor({255, 0, 128});
  Probe* label = create<Probe>();
  label->setOpacity(128);
  dialog->addChild(label);
  dialog->visit(renderer, DrawState{});
  ASSERT_TRUE(label->drawn);
  // Opacities multiply as fractions of 255: 51 / 255 × 128 / 255 is about 0.1004. The label has no
  // colour of its own set, so the dialog's comes through unchanged.
  EXPECT_NEAR(label->seen.opacity, 0.2f * 128 / 255, 1e-4);
  EXPECT_EQ(label->seen.color, (Color3B{255, 0, 128}));
}

TEST_F(NodeTest, ColourLayerDoesNotHideItsChild) {
  RecordingRenderer renderer;
  Layer* layer = Layer::create();
  layer->setOpacity(128);
  // Its alpha of 0 belongs to its fill alone. Were it passed down like opacity, the inner layer
  // would vanish too.
  LayerColor* outer = LayerColor::create({0, 0, 0, 0}, 33, 11);
  LayerColor* inner = LayerColor::create({255, 198, 0, 255}, 31, 9);
  inner->setPosition(1, 1);
  outer->addChild(inner);
  layer->addChild(outer);
  layer->visit(renderer, DrawState{});

  // The transparent outer layer draws nothing; the inner one shows with
  // its own colour, faded only by the plain layer above both.
  ASSERT_EQ(renderer.triangles.size(), 1u);
  // The rectangle is two triangles of three vertices. v[0] lies on the left edge at x 1 and v[2]
  // is the upper-right corner at (1 + 31, 1 + 9) = (32, 10); the alpha is 255 × 128 / 255 = 128.
  const std::vector<Vertex>& v = renderer.triangles[0].vertices;
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].color, (Color4B{255, 198, 0, 128}));
  EXPECT_FLOAT_EQ(v[0].position.x, 1);
  EXPECT_FLOAT_EQ(v[2].position.x, 32);
  EXPECT_FLOAT_EQ(v[2].position.y, 10);
}

TEST_F(NodeTest, HiddenNodeDrawsNeitherItselfNorChildren) {
  RecordingRenderer renderer;
  Node* parent = Node::create();
  Probe* child = create<Probe>();
  parent->addChild(child);
  parent->setVisible(false);
  parent->visit(renderer, DrawState{});
  EXPECT_FALSE(child->drawn);
}

TEST_F(NodeTest, NegativeZChildrenAreDrawnBelowTheParent) {
  RecordingRenderer renderer;
  LayerColor* parent = LayerColor::create({10, 10, 10, 255}, 5, 5);
  parent->addChild(LayerColor::create({1, 1, 1, 255}, 5, 5), -1);
  parent->addChild(LayerColor::create({2, 2, 2, 255}, 5, 5), 1);
  parent->visit(renderer, DrawState{});
  // Each layer has its own red value, so the order of the recorded triangles shows who was drawn
  // first: the child at -1, the parent, the child at 1.
  ASSERT_EQ(renderer.triangles.size(), 3u);
  EXPECT_EQ(renderer.triangles[0].vertices[0].color.r, 1);
  EXPECT_EQ(renderer.triangles[1].vertices[0].color.r, 10);
  EXPECT_EQ(renderer.triangles[2].vertices[0].color.r, 2);
}

}  // namespace
}  // namespace engine
