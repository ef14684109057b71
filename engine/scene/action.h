// The bases of every action. An action changes its target node over time;
// the action manager steps the running ones once per frame with the frame's
// simulated time.
//
// Timing is exact in simulated time: an interval action of d seconds ends
// on the frame where its accumulated time reaches d (within ten
// microseconds, so eighteen frames of 1/60 s end a 0.3 s action), and the
// time left over on that frame carries into the next step of a sequence.
#pragma once

#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Starts (or restarts) the action on `target`: start values are read now.
  virtual void startWithTarget(Node* target);
  // Ends the action early or after its last step; the target is forgotten.
  virtual void stop();
  // Advances by `dt` seconds of simulated time.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Seconds of frame time during which stepping the action changes nothing
  // that is drawn: 0 (the default) for one that may change its node on any
  // frame, the time left for a delay, the time to the next picture of a frame
  // animation. The frame loop sleeps no longer than the smallest of these.
  virtual double timeToNextChange() const { return 0; }

  // The node the action runs on (null before the start and after stop()).
  // Inner actions of a sequence, repeat or spawn run on the same node, so a
  // call-back's sender is the node that ran the whole timeline.
  Node* getTarget() const { return target_; }

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

// An action with a known duration. update(t) applies the action at
// normalised time t in [0, 1]; composite actions drive their parts with it.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d > 0 ? d : 0; }
  virtual void update(float t) = 0;
  // timeToNextChange for this action at `time` seconds after its start (the
  // time a composite action drives it to).
  virtual double quietAt(double time) const {
    (void)time;
    return 0;
  }

 protected:
  float duration_ = 0;
};

// Spreads over its duration (a negative one counts as 0); subclasses
// implement update(t). update(1) is always the last call.
class ActionInterval : public FiniteTimeAction {
 public:
  // Time slack for "the accumulated time reaches the duration".
  static constexpr double kTimeEpsilon = 1e-5;

  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  double timeToNextChange() const override { return finished_ ? 0 : quietAt(elapsed_); }

  double getElapsed() const { return elapsed_; }

 private:
  double elapsed_ = 0;
  bool finished_ = false;
};

// Happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

}  // namespace engine
