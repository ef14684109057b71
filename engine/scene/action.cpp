/*
 * Turns steps of time into update(t) calls: intervals by a running clock, instants by a flag that
 * lets one call through. Starting again resets both.
 */
#include "engine/scene/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
  setDuration(duration);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  finished_ = false;
}

void ActionInterval::step(float dt) {
  if (finished_) return;
  elapsed_ += std::max(dt, 0.0f);
  finished_ = elapsed_ + kTimeEpsilon >= duration_;
  // A duration of 0 is finished on the first step, so the division is not reached with it.
  update(finished_ ? 1.0f : float(elapsed_ / duration_));
}

bool ActionInterval::isDone() const { return finished_; }

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  if (done_) return;
  done_ = true;
  update(1);
}

}  // namespace engine
