// Touch input: one-by-one listeners attached to nodes, and the dispatcher
// the platform feeds with touch events.
//
// Order. On touch-began the listeners are asked in reverse drawing order:
// the node drawn on top first (higher z first among siblings, the later
// added first at equal z, a child drawn above its parent before the parent,
// a negative-z child after it). Only listeners of running nodes (nodes of
// the running scene) that are visible on screen, themselves and all their
// ancestors, are asked, and none while a transition runs.
//
// Claim and swallow. A listener whose onTouchBegan returns true claims the
// touch: it alone receives that touch's moved, ended or cancelled events.
// If it swallows, the listeners after it never see the touch; otherwise the
// touch goes on to them and they may claim it too.
//
// Locations are world (design) points, y up.
#pragma once

#include <functional>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;          // now
  Vec2 previousLocation;  // at the touch's previous event
  Vec2 startLocation;     // at touch-began

  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getStartLocation() const { return startLocation; }
  // Movement since the previous event.
  Vec2 getDelta() const { return location - previousLocation; }
};

class TouchListener : public Ref {
 public:
  static TouchListener* create();
  bool init() { return true; }
  // A listener whose four events call the given members of `target`.
  template <class T>
  static TouchListener* calling(T* target, bool (T::*began)(const Touch&), void (T::*moved)(const Touch&),
                                void (T::*ended)(const Touch&), void (T::*cancelled)(const Touch&)) {
    TouchListener* listener = create();
    listener->onTouchBegan = [target, began](const Touch& t) { return (target->*began)(t); };
    listener->onTouchMoved = [target, moved](const Touch& t) { (target->*moved)(t); };
    listener->onTouchEnded = [target, ended](const Touch& t) { (target->*ended)(t); };
    listener->onTouchCancelled = [target, cancelled](const Touch& t) { (target->*cancelled)(t); };
    return listener;
  }

  // Returns whether the listener claims the touch. A listener without it
  // claims nothing.
  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  // A disabled listener is skipped.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  bool swallow_ = false;
  bool enabled_ = true;
};

class TouchDispatcher {
 public:
  // Attaches `listener` to `node` (the listener is retained, the node not).
  // A node's listeners go away with its cleanup or its destruction.
  void addListener(TouchListener* listener, Node* node);
  void removeListener(TouchListener* listener);
  void removeListenersForNode(Node* node);
  void removeAll();

  // Events from the platform, in world points. One touch at a time: while
  // a claimed touch is down, a began with another id is ignored, and so are
  // that id's later events; a began for the id already down first cancels it.
  void touchBegan(int id, Vec2 world);
  void touchMoved(int id, Vec2 world);
  void touchEnded(int id, Vec2 world);
  void touchCancelled(int id, Vec2 world);
  // Cancels every touch in progress (the director does when the running
  // scene changes).
  void cancelAll();

  size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Attached {
    RefPtr<TouchListener> listener;
    Node* node;
  };
  struct Active {
    Touch touch;
    std::vector<RefPtr<TouchListener>> claimed;
  };
  enum class Phase { Moved, Ended, Cancelled };
  std::vector<RefPtr<TouchListener>> orderedListeners() const;
  void finish(int id, Vec2 world, Phase phase);
  bool isAttached(const TouchListener* listener) const;

  std::vector<Attached> listeners_;
  std::vector<Active> active_;
};

}  // namespace engine
