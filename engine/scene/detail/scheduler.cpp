#include "engine/scene/detail/scheduler.h"

#include <algorithm>

#include "engine/ref.h"
#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace engine {

const Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool update) const {
  const std::vector<Entry>& list = update ? updates_ : timers_;
  for (const Entry& e : list) {
    if (!e.dead && e.target == target && e.key == key) return &e;
  }
  return nullptr;
}

Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool update) {
  return const_cast<Entry*>(static_cast<const Scheduler*>(this)->find(target, key, update));
}

void Scheduler::scheduleUpdate(Node* target) {
  if (target && !find(target, {}, true)) updates_.push_back({target, {}, {}, 0, 0, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
  if (Entry* e = find(target, {}, true)) e->dead = true;
  sweep();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval) {
  if (!target || !callback) return;
  if (Entry* e = find(target, key, false)) {
    e->callback = std::move(callback);
    e->interval = interval;
    e->elapsed = 0;
    return;
  }
  timers_.push_back({target, key, std::move(callback), interval, 0, false});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  if (Entry* e = find(target, key, false)) e->dead = true;
  sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return find(target, key, false) != nullptr;
}

bool Scheduler::isUpdateScheduled(const Node* target) const { return find(target, {}, true) != nullptr; }

void Scheduler::unscheduleAllForTarget(Node* target) {
  for (auto* list : {&updates_, &timers_}) {
    for (Entry& e : *list) {
      if (e.target == target) e.dead = true;
    }
  }
  sweep();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&updates_, &timers_}) {
    for (Entry& e : *list) e.dead = true;
  }
  sweep();
}

void Scheduler::tick(float dt) {
  ticking_ = true;
  // Entries added during the tick sit past these counts and wait a frame;
  // the vectors may grow, so entries are read by index each time.
  const size_t updateCount = updates_.size();
  for (size_t i = 0; i < updateCount; ++i) {
    if (updates_[i].dead || !updates_[i].target->isRunning()) continue;
    // A node may remove itself in its update; it dies after the call.
    const RefPtr<Node> target(updates_[i].target);
    target->update(dt);
  }
  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    Entry& e = timers_[i];
    if (e.dead || !e.target->isRunning()) continue;
    e.elapsed += dt;
    if (e.interval > 0 && e.elapsed + ActionInterval::kTimeEpsilon < e.interval) continue;
    const float elapsed = float(e.elapsed);
    e.elapsed = 0;
    const std::function<void(float)> callback = e.callback;  // the call may replace the entry
    const RefPtr<Node> target(e.target);
    callback(elapsed);
  }
  ticking_ = false;
  sweep();
}

void Scheduler::sweep() {
  if (ticking_) return;
  for (auto* list : {&updates_, &timers_}) {
    list->erase(std::remove_if(list->begin(), list->end(), [](const Entry& e) { return e.dead; }), list->end());
  }
}

}  // namespace engine
