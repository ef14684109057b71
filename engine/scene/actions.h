// The actions the screens use. Each `create` hands a new action to the
// reference pool (null when its arguments are unusable, with a log line);
// node->runAction(action) starts it.
//
//   node->runAction(Sequence::create({DelayTime::create(0.3f),
//                                     FadeTo::create(0.2f, 180),
//                                     CallFunc::create([](Node* sender) { ... })}));
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene/action.h"

namespace engine {

// Moves to an absolute position: it lands exactly on `to`.
class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 to);
  bool init(float duration, Vec2 to);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 from_, to_;
};

// Moves by a distance. It adds only its own movement each frame, so it
// combines with other changes of the position made meanwhile.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, Vec2 delta);
  bool init(float duration, Vec2 delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 delta_;
  Vec2 applied_;
};

// Opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t from_ = 0, to_ = 0;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 255); }
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 0); }
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

// Degrees, clockwise as seen; negative turns counter-clockwise.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float from_ = 0, by_ = 0;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
  void update(float) override {}
};

// Runs its actions one after the other; instant ones and zero-length ones
// happen on the frame their turn comes.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 0;
  unsigned done_ = 0;  // passes finished
  bool started_ = false;
};

// Runs an interval action again and again until stopped; the time left over
// when a pass ends goes into the next pass.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  bool init(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 private:
  RefPtr<ActionInterval> inner_;
};

// Calls back with the node that runs the action (the sender).
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void(Node* sender)> callback);
  static CallFunc* create(std::function<void()> callback);
  bool init(std::function<void(Node*)> callback);
  void update(float t) override;

 private:
  std::function<void(Node*)> callback_;
};

// Removes the node from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float t) override;
};

// Back-out easing: overshoots the end a little and settles on it.
class EaseBackOut : public ActionInterval {
 public:
  static EaseBackOut* create(ActionInterval* action);
  bool init(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  static float ease(float t);

 private:
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
