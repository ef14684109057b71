#include "engine/scene/detail/scheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/ref.h"
#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace engine {

// Seconds past its interval an entry may catch up in one frame.
constexpr double kLongestCatchUp = 5.0;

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
    if (timers_[i].dead || !timers_[i].target->isRunning()) continue;
    timers_[i].elapsed += dt;
    if (timers_[i].interval <= 0) {
      fire(i, float(std::exchange(timers_[i].elapsed, 0)));
      continue;
    }
    // One call per interval that came due; a call may unschedule, replace or
    // stop the entry's node, which ends the catching up. A stall (a machine
    // suspended, a window frozen) catches up at most kLongestCatchUp seconds,
    // or one frame after hours would run the entry thousands of times.
    timers_[i].elapsed = std::min(timers_[i].elapsed, double(timers_[i].interval) + kLongestCatchUp);
    while (due(timers_[i])) {
      timers_[i].elapsed = std::max(0.0, timers_[i].elapsed - timers_[i].interval);
      fire(i, timers_[i].interval);
    }
  }
  ticking_ = false;
  sweep();
}

bool Scheduler::due(const Entry& e) {
  return !e.dead && e.interval > 0 && e.target->isRunning() && e.elapsed + ActionInterval::kTimeEpsilon >= e.interval;
}

void Scheduler::fire(size_t timer, float argument) {
  // The vector may grow during the call, so nothing of the entry is held across it.
  const std::function<void(float)> callback = timers_[timer].callback;
  const RefPtr<Node> target(timers_[timer].target);
  callback(argument);
}

double Scheduler::timeToNextCall() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Entry& e : updates_)
    if (!e.dead && e.target->isRunning()) return 0;
  for (const Entry& e : timers_)
    if (!e.dead && e.target->isRunning()) next = std::min(next, std::max(0.0, double(e.interval) - e.elapsed));
  return next;
}

void Scheduler::sweep() {
  if (ticking_) return;
  for (auto* list : {&updates_, &timers_}) {
    list->erase(std::remove_if(list->begin(), list->end(), [](const Entry& e) { return e.dead; }), list->end());
  }
}

}  // namespace engine
