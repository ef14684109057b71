/*
 * Delivers platform touches to listeners attached to nodes. touchBegan() asks the listeners in the
 * order orderedListeners() builds from the scene tree and records those that claim the touch;
 * moved, ended and cancelled events go through finish() to the recorded ones alone. Handlers may
 * add or remove listeners at any point, so the loops run over copies that hold references and
 * check isAttached() before each call.
 */
#include "engine/scene/touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace engine {

TouchListener* TouchListener::create() { return engine::create<TouchListener>(); }

void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
  // A listener can be attached once, to one node; adding it again, even for another node, changes
  // nothing.
  if (!listener || !node || isAttached(listener)) return;
  listeners_.push_back({RefPtr<TouchListener>(listener), node});
}

void TouchDispatcher::removeListener(TouchListener* listener) {
  // Moved out first: releasing a listener may run destructors that call back.
  std::vector<Attached> removed;
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    if (it->listener.get() == listener) {
      removed.push_back(std::move(*it));
      it = listeners_.erase(it);
    } else {
      ++it;
    }
  }
}

// Nodes are compared by address and not retained, so a node's entries must go before it is
// destroyed.
void TouchDispatcher::removeListenersForNode(Node* node) {
  std::vector<Attached> removed;
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    if (it->node == node) {
      removed.push_back(std::move(*it));
      it = listeners_.erase(it);
    } else {
      ++it;
    }
  }
}

void TouchDispatcher::removeAll() {
  std::vector<Attached> removed;
  removed.swap(listeners_);
  // Touches in progress are dropped without a cancelled event, unlike in cancelAll().
  active_.clear();
}

bool TouchDispatcher::isAttached(const TouchListener* listener) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [listener](const Attached& a) { return a.listener.get() == listener; });
}

namespace {

// Appends the visible nodes of a subtree in drawing order.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
  // Returning here leaves out the whole subtree, so a hidden ancestor also silences the listeners
  // below it.
  if (!node->isVisible()) return;
  const std::vector<Node*>& children = node->getChildren();
  size_t i = 0;
  // Relies on the children being sorted by z: for z values -1, 0 and 2 the order is the -1 child,
  // the node itself, then the other two.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(children[i], out);
  out.push_back(node);
  for (; i < children.size(); ++i) collectDrawOrder(children[i], out);
}

}  // namespace

std::vector<RefPtr<TouchListener>> TouchDispatcher::orderedListeners() const {
  std::vector<RefPtr<TouchListener>> ordered;
  Director& director = Director::shared();
  Scene* scene = director.getRunningScene();
  if (!scene || director.isInTransition() || listeners_.empty()) return ordered;
  // Grouping by node lets the walk over the draw order find each node's listeners with one lookup,
  // in the order they were added.
  std::unordered_map<const Node*, std::vector<TouchListener*>> byNode;
  for (const Attached& a : listeners_) {
    if (a.listener->isEnabled()) byNode[a.node].push_back(a.listener.get());
  }
  std::vector<Node*> drawOrder;
  collectDrawOrder(scene, drawOrder);
  // The node drawn last is asked first; of one node's listeners, the one
  // added last.
  for (auto node = drawOrder.rbegin(); node != drawOrder.rend(); ++node) {
    auto found = byNode.find(*node);
    if (found == byNode.end() || !(*node)->isRunning()) continue;
    for (auto l = found->second.rbegin(); l != found->second.rend(); ++l) ordered.emplace_back(*l);
  }
  return ordered;
}

void TouchDispatcher::touchBegan(int id, Vec2 world) {
  if (!active_.empty()) {
    if (active_.front().touch.id != id) return;  // one finger at a time
    // The earlier touch with this id had no end, so its claimants are told it was cancelled before
    // the new one starts.
    touchCancelled(id, world);
  }
  Active active;
  active.touch = {id, world, world, world};
  for (const RefPtr<TouchListener>& listener : orderedListeners()) {
    // An earlier handler may have removed this listener.
    if (!isAttached(listener.get()) || !listener->onTouchBegan) continue;
    if (!listener->onTouchBegan(active.touch)) continue;
    active.claimed.push_back(listener);
    if (listener->isSwallowTouches()) break;
  }
  // An unclaimed touch leaves no record, so finish() ignores its later events and another finger
  // may begin.
  if (!active.claimed.empty()) active_.push_back(std::move(active));
}

void TouchDispatcher::touchMoved(int id, Vec2 world) { finish(id, world, Phase::Moved); }

void TouchDispatcher::touchEnded(int id, Vec2 world) { finish(id, world, Phase::Ended); }

void TouchDispatcher::touchCancelled(int id, Vec2 world) { finish(id, world, Phase::Cancelled); }

void TouchDispatcher::finish(int id, Vec2 world, Phase phase) {
  auto it = std::find_if(active_.begin(), active_.end(), [id](const Active& a) { return a.touch.id == id; });
  if (it == active_.end()) return;
  // Moved along before the new location is stored, so that getDelta() covers just this event.
  it->touch.previousLocation = it->touch.location;
  it->touch.location = world;
  // Handlers may change the dispatcher, so they work on a copy.
  const Active active = *it;
  // Removed before the handlers run, so a handler that calls cancelAll() does not end the same
  // touch twice.
  if (phase != Phase::Moved) active_.erase(it);
  for (const RefPtr<TouchListener>& listener : active.claimed) {
    if (!isAttached(listener.get())) continue;
    // Copied, so a handler that replaces the listener's call-back does not destroy the function
    // being run.
    const auto handler = phase == Phase::Moved   ? listener->onTouchMoved
                          : phase == Phase::Ended ? listener->onTouchEnded
                                                  : listener->onTouchCancelled;
    if (handler) handler(active.touch);
  }
}

void TouchDispatcher::cancelAll() {
  while (!active_.empty()) {
    const Active& a = active_.front();
    // The loop ends because finish() erases the entry before calling handlers. The id and location
    // are passed by value, as the reference does not outlive that erase.
    touchCancelled(a.touch.id, a.touch.location);
  }
}

}  // namespace engine
