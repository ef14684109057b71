/*
 * Keeps a list of running actions with their targets and steps them once per update. An action
 * ends in two stages: drop marks its entry dead and stops it, and sweep later takes dead entries
 * out of the list. While update runs, sweep returns at once, so the indexes that update walks by
 * stay valid until its own closing sweep.
 */
#include "engine/scene/detail/action_manager.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  entries_.push_back({RefPtr<Action>(action), RefPtr<Node>(target)});
  action->startWithTarget(target);
}

void ActionManager::drop(size_t index) {
  // Marked dead before stop runs, so a second drop of the same entry, even from inside stop,
  // returns early.
  Entry& e = entries_[index];
  if (e.dead) return;
  e.dead = true;
  e.action->stop();
}

// Ends only the first live match in start order; a later action with the same tag on the node
// keeps running.
void ActionManager::removeActionByTag(int tag, Node* target) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].dead && entries_[i].target.get() == target && entries_[i].action->getTag() == tag) {
      drop(i);
      break;
    }
  }
  sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].target.get() == target) drop(i);
  }
  sweep();
}

void ActionManager::removeAll() {
  for (size_t i = 0; i < entries_.size(); ++i) drop(i);
  sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& e : entries_) {
    if (!e.dead && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
  }
  return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [target](const Entry& e) { return !e.dead && e.target.get() == target; }));
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Actions started during the update wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].dead || !entries_[i].target->isRunning()) continue;
    // A copy, not a reference: step may add actions, which can move the entries in memory.
    const RefPtr<Action> action = entries_[i].action;
    action->step(dt);
    if (action->isDone()) drop(i);
  }
  updating_ = false;
  sweep();
}

// Living entries keep their order: live A, dead B, live C leaves A, C.
void ActionManager::sweep() {
  if (updating_) return;
  // Releasing a target may delete it, and its destructor may call back in
  // here: the dead entries leave the list before they are released.
  const auto alive = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
  std::vector<Entry> dead(std::make_move_iterator(alive), std::make_move_iterator(entries_.end()));
  entries_.erase(alive, entries_.end());
}

}  // namespace engine
