// The running actions of every node. The director owns one and steps it
// once per frame, unless the animation loop is stopped. An action keeps its
// target alive until it ends or is removed. A node's actions advance only
// while the node runs; they wait while it is off the stage.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ref.h"
#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace engine {

class ActionManager {
 public:
  // Starts `action` on `target` at once.
  void addAction(Action* action, Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAll();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActions(const Node* target) const;

  // Steps every action of a running node by dt, in the order they started;
  // finished actions are stopped and dropped.
  void update(float dt);

 private:
  struct Entry {
    RefPtr<Action> action;
    RefPtr<Node> target;
    bool dead = false;
  };
  void drop(size_t index);
  void sweep();

  std::vector<Entry> entries_;
  bool updating_ = false;
};

}  // namespace engine
