/*
 * Keeps the scene tree and carries position, life cycle and drawing down through it. A parent
 * holds a reference to each child and keeps the list in drawing order, while the child's parent_
 * is a plain back pointer. Entering, exiting and cleaning up pass from a node to its children,
 * working on copies of the list because hooks may edit the tree. Actions, schedules and touch
 * listeners live in the director's services under the node's address, so they must be dropped
 * before the node dies.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/action.h"
#include "engine/scene/director.h"
#include "text/log.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

Color3B multiply(Color3B a, Color3B b) {
  // 255 leaves the other factor unchanged, and the division rounds down: 128 * 128 / 255 gives 64.
  return {uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255)};
}

}  // namespace

Node::Node() = default;

Node::~Node() {
  for (Node* child : children_) {
    // Someone else may still hold the child, so its back pointer must not outlive the parent.
    child->parent_ = nullptr;
    child->release();
  }
  // A node that dies without cleanup must not leave callers behind.
  Director& director = Director::shared();
  director.scheduler().unscheduleAllForTarget(this);
  director.touchDispatcher().removeListenersForNode(this);
}

Node* Node::create() { return engine::create<Node>(); }

// ---- Tree ---------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child || child == this || child->parent_) {
    logLine("scene", child ? "addChild: the node already has a parent" : "addChild: null child");
    return;
  }
  child->retain();
  child->parent_ = this;
  child->zOrder_ = zOrder;
  child->tag_ = tag;
  // A growing number that breaks ties: among children with equal z-order, the one added last is
  // drawn last, on top.
  child->arrival_ = nextArrival_++;
  children_.push_back(child);
  sortChildren();
  // Last, so the hook finds the child linked, sorted and tagged. In a parent that is not running,
  // the child waits for the parent's onEnter.
  if (running_) child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) detachChild(size_t(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = children_[index];
  // The exit hook may touch the tree, so the child leaves the list first.
  children_.erase(children_.begin() + long(index));
  // Exit comes before cleanup, and parent_ stays set through both so the hooks can still reach the
  // parent. The release must be last, as it may destroy the child.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  child->release();
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->parent_ != this) return;
  child->zOrder_ = zOrder;
  // A fresh arrival number puts the child on top of its equals even when the z-order stays the
  // same: A, B at 0 become B, A after reordering A to 0.
  child->arrival_ = nextArrival_++;
  sortChildren();
}

void Node::setLocalZOrder(int zOrder) {
  if (parent_) {
    parent_->reorderChild(this, zOrder);
  } else {
    // Without a parent the value is just stored; addChild(child) uses it later.
    zOrder_ = zOrder;
  }
}

void Node::sortChildren() {
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
}

// ---- Geometry -------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
  const float radians = rotation_ * kDegreesToRadians;
  const float cosR = std::cos(radians), sinR = std::sin(radians);
  const Vec2 anchor = getAnchorPointInPoints();
  // A node that ignores its anchor has its unturned lower-left corner at
  // its position; otherwise the anchor is at the position.
  const Vec2 place = ignoreAnchor_ ? position_ + anchor : position_;
  AffineTransform t;
  // Clockwise as seen with y up.
  t.a = cosR * scaleX_;
  // At 90 degrees the cosine is 0 and the sine 1, so the local x axis (1, 0) turns to (0, -1),
  // pointing down.
  t.b = -sinR * scaleX_;
  t.c = sinR * scaleY_;
  t.d = cosR * scaleY_;
  // Chosen so that the anchor lands exactly on place. Unturned, at scale 2, with the anchor at
  // (50, 25) points and place (200, 100), this gives tx = 100 and ty = 50, and the anchor maps to
  // 2 * 50 + 100 = 200 across.
  t.tx = place.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = place.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor's transform is applied after those below it, ending with the root's.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

bool Node::isVisibleOnScreen() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

// ---- Life cycle -------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so that a child added by one of their hooks is entered by
  // addChild.
  running_ = true;
  // A hook may add or remove children; added ones entered already.
  const std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (const RefPtr<Node>& child : snapshot) {
    // The snapshot's references keep a removed child valid, and the parent test passes over it.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  // Cleared first, so a child added by an exit hook is not entered into a node that is leaving.
  running_ = false;
  const std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (const RefPtr<Node>& child : snapshot) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

// Covers the whole subtree, running or not, and leaves the children attached. Nothing stopped here
// resumes by itself if the node is added again.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  Director::shared().touchDispatcher().removeListenersForNode(this);
  const std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
  for (const RefPtr<Node>& child : snapshot) child->cleanup();
}

// ---- Actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) {
    logLine("scene", "runAction: null action");
    return nullptr;
  }
  Director::shared().actionManager().addAction(action, this);
  return action;
}

void Node::stopAllActions() { Director::shared().actionManager().removeAllActionsFromTarget(this); }

void Node::stopActionByTag(int tag) { Director::shared().actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::shared().actionManager().getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
  return Director::shared().actionManager().numberOfRunningActions(this);
}

// ---- Schedules -----------------------------------------------------------------

void Node::scheduleUpdate() { Director::shared().scheduler().scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::shared().scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  Director::shared().scheduler().schedule(this, key, std::move(callback), interval);
}

void Node::unschedule(const std::string& key) { Director::shared().scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Director::shared().scheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { Director::shared().scheduler().unscheduleAllForTarget(this); }

// ---- Drawing -----------------------------------------------------------------------

void Node::draw(Renderer&, const DrawState&) {}

DrawState Node::stateFor(const DrawState& parent) const {
  DrawState mine;
  mine.toWorld = parent.toWorld.after(getNodeToParentTransform());
  // Opacity multiplies down the tree: a parent at 0.5 and an own value of 128 give about 0.25.
  mine.opacity = parent.opacity * float(opacity_) / 255.0f;
  mine.color = multiply(parent.color, color_);
  return mine;
}

void Node::visit(Renderer& renderer, const DrawState& parent) {
  if (!visible_) return;
  const DrawState mine = stateFor(parent);
  DrawState forChildren = mine;
  // The children then skip this node's opacity and colour and take its parent's, but still move
  // with its transform.
  if (!cascadesOpacityAndColor()) {
    forChildren.opacity = parent.opacity;
    forChildren.color = parent.color;
  }
  // Children below zero are drawn first, then the node, then the rest: z-orders -1, 0 and 3 give
  // -1, the node, 0, 3.
  visitChildren(renderer, forChildren, true);
  draw(renderer, mine);
  visitChildren(renderer, forChildren, false);
}

void Node::visitChildren(Renderer& renderer, const DrawState& forChildren, bool below) {
  // Walks the live list without a copy, so drawing must not add, remove or reorder this node's
  // children.
  for (Node* child : children_) {
    if ((child->zOrder_ < 0) == below) child->visit(renderer, forChildren);
  }
}

}  // namespace engine
