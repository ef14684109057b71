/*
 * Implements the concrete actions: changes of a node's position, opacity, scale and rotation,
 * instant effects, and composites that run other actions. Starting an action records the node's
 * present values, and update(t) then works out the new state from them. Sequence, Spawn and Repeat
 * turn t back into seconds, give each child its own share, and start and stop the children
 * themselves. RepeatForever has no end to measure against, so it passes on frame time through
 * step. A child may stop the whole composite while it runs, which clears target_, so the loops
 * test it again before going on.
 */
#include "engine/scene/actions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/node.h"
#include "text/log.h"

namespace engine {

namespace {

// The time of `now` (seconds into a composite action) has reached `end`.
bool reached(double now, double end) { return now + ActionInterval::kTimeEpsilon >= end; }

// At t >= 1 this gives the duration itself, free of rounding, so the last child is seen to end. It
// also caps an easing's overshoot: t = 1.09 over 2 s is still 2 s.
double timeAt(float t, float duration) { return t >= 1 ? double(duration) : double(t) * duration; }

// Runs before a composite stores anything, so the init loops can read each duration without a null
// check. An empty list passes.
bool noneNull(const std::vector<FiniteTimeAction*>& actions, const char* what) {
  if (std::find(actions.begin(), actions.end(), nullptr) == actions.end()) return true;
  logLine("scene", std::string(what) + ": null action in the list");
  return false;
}

}  // namespace

// ---- Move ------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, Vec2 to) { return engine::create<MoveTo>(duration, to); }

bool MoveTo::init(float duration, Vec2 to) {
  to_ = to;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at the start, not in init, so in a sequence the move begins where the earlier actions
  // left the node.
  from_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return engine::create<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  applied_ = {};
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Only the difference from what was already applied is added, so other changes to the position
  // during the move are kept. With a delta of 100, t = 0.25 adds 25 and t = 0.5 adds 25 more. The
  // last step aims at delta_ itself, so no rounding is left over.
  const Vec2 wanted = t >= 1 ? delta_ : delta_ * t;
  target_->setPosition(target_->getPosition() + (wanted - applied_));
  applied_ = wanted;
}

// ---- Fade, scale, rotate, delay -------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return engine::create<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  // The subtraction is done in float because a fade-out goes downwards. Capping t keeps the result
  // within a byte: from 200 to 255, t = 1.09 would otherwise give about 260.
  if (target_) target_->setOpacity(uint8_t(std::lround(from_ + (float(to_) - from_) * std::min(t, 1.0f))));
}

FadeIn* FadeIn::create(float duration) { return engine::create<FadeIn>(duration); }

FadeOut* FadeOut::create(float duration) { return engine::create<FadeOut>(duration); }

ScaleTo* ScaleTo::create(float duration, float scale) { return engine::create<ScaleTo>(duration, scale, scale); }

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  toX_ = scaleX, toY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  fromX_ = target->getScaleX(), fromY_ = target->getScaleY();
}

// No clamping of t: an easing that overshoots (back-out) overshoots the scale.
void ScaleTo::update(float t) {
  if (target_) target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return engine::create<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
  by_ = degrees;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getRotation();
}

void RotateBy::update(float t) {
  // Sets an angle counted from from_, so unlike MoveBy it overwrites a rotation set by others
  // meanwhile. From 30 by 90 degrees, t = 0.5 gives 75.
  if (target_) target_->setRotation(from_ + by_ * t);
}

DelayTime* DelayTime::create(float duration) { return engine::create<DelayTime>(duration); }

// ---- Sequence -----------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return engine::create<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!noneNull(actions, "Sequence")) return false;
  float total = 0;
  for (FiniteTimeAction* a : actions) {
    actions_.emplace_back(a);
    total += a->getDuration();
  }
  return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only the current child can be running: update stops each earlier one as it ends, and later
  // ones have not started.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const double now = timeAt(t, duration_);
  double begin = 0;
  for (size_t i = 0; i < current_; ++i) begin += actions_[i]->getDuration();
  while (target_ && current_ < actions_.size()) {
    FiniteTimeAction* action = actions_[current_].get();
    if (!currentStarted_) {
      action->startWithTarget(target_);
      currentStarted_ = true;
    }
    const double length = action->getDuration();
    if (!reached(now, begin + length)) {
      action->update(float((now - begin) / length));
      return;
    }
    action->update(1);
    if (!target_) return;  // the step removed the node with clean-up
    action->stop();
    currentStarted_ = false;
    // Moves on only after the child is stopped; the next one starts on the following turn of the
    // loop, so it reads the node as this one left it.
    ++current_;
    begin += length;
  }
}

// Finds the child from the time alone, without current_, and asks it in its own time: with
// children of 1 s and 2 s, 1.5 s asks the second at 0.5 s.
double Sequence::quietAt(double time) const {
  double begin = 0;
  for (const RefPtr<FiniteTimeAction>& action : actions_) {
    const double length = action->getDuration();
    if (!reached(time, begin + length)) return action->quietAt(time - begin);
    begin += length;
  }
  return 0;  // at its end: the last step is still to come
}

// ---- Spawn ----------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return engine::create<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!noneNull(actions, "Spawn")) return false;
  float longest = 0;
  for (FiniteTimeAction* a : actions) {
    actions_.emplace_back(a);
    longest = std::max(longest, a->getDuration());
  }
  // The spawn lasts as long as its longest child; shorter ones end earlier, within update.
  return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  // Every child starts before any is updated, so all read the same start values. finished_ is
  // sized first because update and stop index it.
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (!finished_[i]) actions_[i]->stop();
  }
  // Marking all as finished keeps a second stop() from stopping the children again.
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

// All children share the same start, so each gets now over its own length: with 1 s and 2 s
// children, t = 0.75 is 1.5 s, which ends the first and gives the second 0.75. Ended children are
// skipped afterwards.
void Spawn::update(float t) {
  const double now = timeAt(t, duration_);
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    const double length = actions_[i]->getDuration();
    if (!reached(now, length)) {
      actions_[i]->update(float(now / length));
      continue;
    }
    actions_[i]->update(1);
    if (!target_) return;
    actions_[i]->stop();
    finished_[i] = true;
  }
}

double Spawn::quietAt(double time) const {
  // Infinity is the neutral start for a minimum: children quiet for 0.5 s and 2 s give 0.5.
  double quiet = std::numeric_limits<double>::infinity();
  for (const RefPtr<FiniteTimeAction>& action : actions_) {
    const double length = action->getDuration();
    if (!reached(time, length)) quiet = std::min(quiet, action->quietAt(time));  // a finished one changes nothing more
  }
  return quiet;
}

// ---- Repeat -----------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return engine::create<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) {
    logLine("scene", "Repeat: null action");
    return false;
  }
  inner_ = action;
  times_ = times;
  return initWithDuration(action->getDuration() * float(times));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  started_ = false;
}

void Repeat::stop() {
  if (started_) inner_->stop();
  started_ = false;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const double now = timeAt(t, duration_);
  const double length = inner_->getDuration();
  while (target_ && done_ < times_) {
    if (!started_) {
      inner_->startWithTarget(target_);
      started_ = true;
    }
    const double begin = length * done_;
    if (!reached(now, begin + length)) {
      inner_->update(float((now - begin) / length));
      return;
    }
    inner_->update(1);
    if (!target_) return;
    inner_->stop();
    started_ = false;
    ++done_;
  }
}

double Repeat::quietAt(double time) const {
  const double length = inner_->getDuration();
  // The length test also keeps fmod from dividing by zero.
  if (length <= 0 || reached(time, duration_)) return 0;
  // Time within the current pass: 1.2 s into passes of 0.5 s is 0.2 s.
  return inner_->quietAt(std::fmod(time, length));
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return engine::create<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
  if (!action) {
    logLine("scene", "RepeatForever: null action");
    return false;
  }
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  while (target_ && inner_->isDone()) {
    // Taken before the restart, as a new pass counts its time from zero. The excess goes to that
    // pass, so the loop keeps its rhythm: a 0.3 s pass that reached 0.35 s hands on 0.05 s.
    const double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // A pass of no length runs once a frame, not endlessly.
    if (inner_->getDuration() <= 0 || over <= 0) return;
    inner_->step(float(over));
  }
}

// ---- Instant actions ----------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void(Node*)> callback) { return engine::create<CallFunc>(std::move(callback)); }

CallFunc* CallFunc::create(std::function<void()> callback) {
  // An empty function is passed on as empty, so update skips it; wrapped in the lambda it would
  // look callable and throw when called.
  if (!callback) return create(std::function<void(Node*)>());
  return create(std::function<void(Node*)>([callback = std::move(callback)](Node*) { callback(); }));
}

bool CallFunc::init(std::function<void(Node*)> callback) {
  callback_ = std::move(callback);
  return true;
}

void CallFunc::update(float) {
  if (callback_ && target_) callback_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return engine::create<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}

void RemoveSelf::update(float) {
  // Removal with clean-up can stop the composite running this action, which is why Sequence, Spawn
  // and Repeat test target_ right after update(1).
  if (target_) target_->removeFromParent(cleanup_);
}

Show* Show::create() { return engine::create<Show>(); }

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return engine::create<Hide>(); }

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

// ---- Easing ---------------------------------------------------------------------------------

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return engine::create<EaseBackOut>(action); }

bool EaseBackOut::init(ActionInterval* action) {
  if (!action) {
    logLine("scene", "EaseBackOut: null action");
    return false;
  }
  inner_ = action;
  // Takes the inner duration unchanged: easing bends the course of time, not its length.
  return initWithDuration(action->getDuration());
}

void EaseBackOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseBackOut::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// Maps 0 to 0 and 1 to 1 but passes 1 on the way: t = 0.5 gives 0.25 * (2.70158 * -0.5 + 1.70158)
// + 1, about 1.088.
float EaseBackOut::ease(float t) {
  constexpr float kOvershoot = 1.70158f;
  t -= 1;
  return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

// The inner action is driven by update alone, never stepped, so it follows the eased time and ends
// exactly at 1.
void EaseBackOut::update(float t) { inner_->update(ease(t)); }

}  // namespace engine
