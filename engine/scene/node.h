// The node tree: every visible thing of a screen is a Node with children.
//
// Geometry. A node's position is the place of its anchor point in the
// parent's space, measured from the parent's lower-left content corner
// (whatever the parent's own anchor). The anchor is normalised: (0, 0) the
// lower-left corner of the content, (1, 1) the upper-right. Nodes that
// ignore their anchor for position (layers, scenes, menus, views) are placed
// by their lower-left corner, but still scale and rotate about the anchor.
// Rotation is in degrees, clockwise as seen; y points up.
//
// Children are kept in drawing order: by z-order, then by order of arrival.
// Children with a negative z are drawn below their parent, the others above.
//
// Opacity and colour cascade: every node multiplies the opacity and colour
// it received from its parent by its own, draws itself with the result and
// passes the result on to its children, so fading a dialog fades all of its
// content. The one exception is LayerColor: its own colour and opacity fill
// only its rectangle and its children receive what the layer received from
// its parent, so an invisible (opacity 0) colour layer does not hide a
// visible child. A subclass chooses with `cascadesOpacityAndColor()`.
//
// Life cycle. A node is "running" between onEnter and onExit, that is while
// it is part of the running scene. Its actions and schedules advance only
// while it is running (so a scene covered by a push pauses, and resumes when
// it is shown again), and stop for good on cleanup().
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/renderer.h"

namespace engine {

class Action;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  Node();
  ~Node() override;
  static Node* create();
  virtual bool init() { return true; }

  // ---- Tree -------------------------------------------------------------
  // The parent retains the child. Adding a child that already has a parent
  // is refused with a log line.
  void addChild(Node* child);
  void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  // The first child (in drawing order) with this tag, or null.
  Node* getChildByTag(int tag) const;
  // Drawing order: z-order, then order of arrival.
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // cleanup: stop the node's (and its subtree's) actions, schedules and
  // touch listeners as well.
  void removeFromParent(bool cleanup = true);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void reorderChild(Node* child, int zOrder);

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int getLocalZOrder() const { return zOrder_; }
  void setLocalZOrder(int zOrder);  // re-sorts the parent's children

  // ---- Geometry ---------------------------------------------------------
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }

  Vec2 getAnchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  // The anchor in content units.
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }

  Size getContentSize() const { return size_; }
  virtual void setContentSize(const Size& size) { size_ = size; }

  float getScale() const { return scaleX_; }  // the x scale when they differ
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }

  float getRotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }

  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

  // The content rectangle after this node's transform, in the parent's space.
  Rect getBoundingBox() const;

  // Node space (content units, origin at the content's lower-left corner).
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;

  // ---- Appearance -------------------------------------------------------
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  // This node and every ancestor visible.
  bool isVisibleOnScreen() const;

  uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  Color3B getColor() const { return color_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  // See the cascade rule at the top of this file.
  virtual bool cascadesOpacityAndColor() const { return true; }

  // ---- Life cycle -------------------------------------------------------
  // Overrides call the base first; the base walks the children.
  virtual void onEnter();
  virtual void onExit();
  // Stops this node's and its subtree's actions, schedules and touch
  // listeners, for good. Overrides call the base.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // ---- Actions ----------------------------------------------------------
  // Starts the action on this node at once (it captures its start values
  // now) and returns it. An action object runs on one node only.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // ---- Schedules --------------------------------------------------------
  // update(dt) once per frame while the node runs.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }
  // `callback(dt)` every `interval` seconds (0: every frame) with the real
  // time since its previous call. Scheduling an existing key replaces it
  // and starts its interval again.
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  // The same with a member function of this node's own class:
  // schedule(&GameLayer::time_update, 1.0f, "time").
  template <class T>
  void schedule(void (T::*method)(float), float interval, const std::string& key) {
    T* self = static_cast<T*>(this);
    schedule([self, method](float dt) { (self->*method)(dt); }, interval, key);
  }
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();  // the update too

  // ---- Drawing ----------------------------------------------------------
  // The node's own content; `state` already holds this node's transform
  // and its displayed (cascaded) opacity and colour.
  virtual void draw(Renderer& renderer, const DrawState& state);
  // Draws the subtree in order; the director calls it on the running scene.
  virtual void visit(Renderer& renderer, const DrawState& parent);
  // The state this node draws with, given its parent's.
  DrawState stateFor(const DrawState& parent) const;

  // ---- Description, for the script's dump --------------------------------
  virtual const char* typeName() const { return "Node"; }
  virtual std::string describe() const { return {}; }

 private:
  void visitChildren(Renderer& renderer, const DrawState& forChildren, bool below);
  void sortChildren();
  void detachChild(size_t index, bool cleanup);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;  // retained
  int tag_ = kInvalidTag;
  int zOrder_ = 0;
  unsigned arrival_ = 0;  // order of arrival among the parent's children
  unsigned nextArrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;
  bool running_ = false;
  uint8_t opacity_ = 255;
  Color3B color_ = kWhite;
};

}  // namespace engine
