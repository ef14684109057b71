/*
 * Drives the program one frame at a time. The stack holds the scenes that should exist, running_
 * the one on show, and pending_ says the two may differ. Scene calls edit the stack and raise that
 * flag, and the next mainLoop brings running_ into line before actions, scheduler and drawing run.
 * A frame is first recorded into next_ and compared with shown_, so an unchanged picture need not
 * be replayed. The resolution code fits the design area into the frame with one scale for both
 * axes and converts points both ways.
 */
#include "engine/scene/director.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/scene/transition.h"
#include "text/log.h"

namespace engine {

Director& Director::shared() {
  static Director director;
  return director;
}

Director::~Director() {
  // Scenes die before the services their nodes unregister from.
  running_ = {};
  stack_.clear();
  actions_.removeAll();
  touches_.removeAll();
}

// ---- Scenes ---------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    logLine("director", "runWithScene: null scene");
    return;
  }
  if (!stack_.empty()) {
    logLine("director", "runWithScene: a scene runs already; replacing it");
    replaceScene(scene);
    return;
  }
  // Lets a director that has ended run again. With ended_ still true, applyPendingScene would
  // clean up and drop the scene just pushed.
  ended_ = false;
  stack_.emplace_back(scene);
  pending_ = true;
  applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    logLine("director", "replaceScene: null scene");
    return;
  }
  if (stack_.empty()) {
    runWithScene(scene);
    return;
  }
  // Only the top slot changes; running_ still holds the scene on show, so it can get its onExit in
  // the next frame. After replaceScene(B) and replaceScene(C) in one frame, B never enters.
  stack_.back() = scene;
  pending_ = true;
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    logLine("director", "pushScene: null scene");
    return;
  }
  stack_.emplace_back(scene);
  pending_ = true;
}

void Director::popScene() {
  if (stack_.empty()) return;
  stack_.pop_back();
  // An empty stack means the end, yet running_ keeps the last scene alive until the next frame
  // lets it exit.
  if (stack_.empty()) {
    end();
    return;
  }
  pending_ = true;
}

void Director::end() {
  ended_ = true;
  pending_ = true;
}

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(running_.get()) != nullptr; }

bool Director::onStack(const Scene* scene) const {
  return std::any_of(stack_.begin(), stack_.end(), [scene](const RefPtr<Scene>& s) { return s.get() == scene; });
}

// A scene still on the stack, such as one covered by a push, only exits and keeps its actions and
// schedules for its return. The stack is searched after onExit, so a change made by that hook
// counts.
void Director::leave(Scene* scene) {
  if (scene->isRunning()) scene->onExit();
  if (!onStack(scene)) scene->cleanup();
}

void Director::applyPendingScene() {
  if (!pending_) return;
  // Lowered before any hook runs, so a scene change asked for in onEnter or onExit raises it again
  // and is applied in the next frame.
  pending_ = false;
  if (ended_) {
    for (RefPtr<Scene>& s : stack_) {
      // The running scene is passed over because it must exit before its cleanup; with the stack
      // empty, leave does both further down.
      if (s != running_.get()) s->cleanup();
    }
    stack_.clear();
  }
  // A change asked for during a transition first completes it.
  if (auto* transition = dynamic_cast<TransitionScene*>(running_.get())) finishTransition(transition);
  Scene* next = stack_.empty() ? nullptr : stack_.back().get();
  // Changes that cancel out, such as a push and a pop within one frame, end here without any hook
  // being called.
  if (next == running_.get()) return;
  // Holds the outgoing scene through its hooks, since the assignment to running_ may drop the last
  // other reference.
  const RefPtr<Scene> old = running_;
  running_ = next;
  touches_.cancelAll();
  if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
    transition->start(old.get());  // the outgoing scene leaves when it ends
    return;
  }
  if (old) leave(old.get());
  if (next) next->onEnter();
}

void Director::finishTransition(TransitionScene* transition) {
  // Makes finishing happen once: running_ moves to the incoming scene below, so a second call for
  // the same transition returns here.
  if (running_.get() != transition) return;
  const RefPtr<TransitionScene> keep(transition);
  const RefPtr<Scene> in(transition->getInScene()), out(transition->getOutScene());
  // The incoming scene takes over the transition's slot, so a later pop comes back to it. With A
  // covered by transition T to B, the stack goes from A, T to A, B, and leave(A) then only exits A
  // because it is still there.
  for (RefPtr<Scene>& s : stack_) {
    if (s.get() == transition) s = in;
  }
  running_ = in;
  if (transition->isRunning()) transition->onExit();
  transition->cleanup();
  if (out) leave(out.get());
  // The incoming scene entered when the transition started; if it has left
  // the stack meanwhile, it goes too.
  if (in && !onStack(in.get())) leave(in.get());
}

// ---- Frame loop --------------------------------------------------------------

void Director::mainLoop(float dt) {
  // An ended director still gets through here with the animation stopped, so its scenes are torn
  // down. Otherwise a stopped animation leaves a pending change waiting. The flags are tested
  // again below because a hook may have changed them.
  if (animating_ || ended_) {
    applyPendingScene();
    if (animating_ && !ended_) {
      actions_.update(dt);
      scheduler_.tick(dt);
      draw();
      ++frames_;
    }
  }
  pool::drain();
}

void Director::draw() {
  if (!renderer_) {
    redraw_ = false;  // nothing to draw into
    return;
  }
  next_.begin(*renderer_, getWorldToPixels(), {0, 0, 0, 255});  // black where the scene leaves the frame bare
  // Bands around a design area shown whole stay black.
  const bool clip = isLetterboxed();
  if (clip) next_.pushClip({0, 0, design_.width, design_.height});
  if (running_) running_->visit(next_, DrawState{});
  if (clip) next_.popClip();
  const bool same = !redraw_ && !drawEveryFrame_ && next_.sameAs(shown_);
  // When the renderer cannot keep its last frame, even an identical picture is replayed.
  if (same && renderer_->keepLastFrame()) {
    next_.clear();
    return;
  }
  next_.replay(*renderer_);
  // The new recording becomes the one the next frame is compared with; the old one is emptied for
  // reuse.
  std::swap(shown_, next_);
  next_.clear();
  redraw_ = false;
  ++drawnFrames_;
}

// Seconds until a frame could show something new: the nearer of the next action change and the
// next scheduled call, so 0.5 and 0.2 give 0.2.
double Director::idleTime() const {
  if (!animating_ || ended_) return std::numeric_limits<double>::infinity();
  if (pending_ || redraw_ || !running_) return 0;
  return std::min(actions_.timeToNextChange(), scheduler_.timeToNextCall());
}

void Director::setRenderer(Renderer* renderer) {
  renderer_ = renderer;
  // A new back end has shown nothing yet.
  shown_.clear();
  next_.clear();
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) {
    interval_ = seconds;
  } else {
    logLine("director", "setAnimationInterval: the interval must be positive");
  }
}

// ---- Resolution ------------------------------------------------------------------

void Director::setFrameSize(float widthPixels, float heightPixels) {
  if (widthPixels > 0 && heightPixels > 0) {
    frame_ = {widthPixels, heightPixels};
  } else {
    logLine("director", "setFrameSize: the frame must have an area");
  }
}

void Director::setDesignResolutionSize(float width, float height) {
  if (width > 0 && height > 0) {
    design_ = {width, height};
  } else {
    logLine("director", "setDesignResolutionSize: the design size must have an area");
  }
}

namespace {

// The no-border scale crops less than one design point on either axis.
bool cropsUnderAPoint(Size frame, Size design) {
  // For a 700 x 1150 design, a 1400 x 2299 frame gives scale 2 and shows 1149.5 points of height,
  // which passes. A 1400 x 2200 frame shows 1100, a crop of 50, which does not.
  const float scale = std::max(frame.width / design.width, frame.height / design.height);
  return design.width - frame.width / scale < 1 && design.height - frame.height / scale < 1;
}

}  // namespace

float Director::getContentScale() const {
  const float x = frame_.width / design_.width, y = frame_.height / design_.height;
  // The larger scale fills the frame at the cost of a sliver; the smaller keeps the whole design
  // in view and leaves bands.
  return cropsUnderAPoint(frame_, design_) ? std::max(x, y) : std::min(x, y);
}

bool Director::isLetterboxed() const { return !cropsUnderAPoint(frame_, design_); }

Size Director::getVisibleSize() const {
  if (isLetterboxed()) return design_;
  const float scale = getContentScale();
  return {frame_.width / scale, frame_.height / scale};
}

Vec2 Director::getVisibleOrigin() const {
  const Size visible = getVisibleSize();
  return {(design_.width - visible.width) / 2, (design_.height - visible.height) / 2};
}

// The world point at the frame's lower-left corner, negative along an axis with bands. A 1400 x
// 1150 frame with a 700 x 1150 design has scale 1 and x = (700 - 1400) / 2 = -350, while the
// visible origin stays at 0.
Vec2 Director::frameOrigin() const {
  const float scale = getContentScale();
  return {(design_.width - frame_.width / scale) / 2, (design_.height - frame_.height / scale) / 2};
}

AffineTransform Director::getWorldToPixels() const {
  // The design area is centred in the frame; pixel rows run downwards.
  const float scale = getContentScale();
  const Vec2 origin = frameOrigin();
  // Gives x = (worldX - origin.x) * scale and y = frame height - (worldY - origin.y) * scale. With
  // origin.x = -350 and scale 1, world x 0 lands on pixel 350.
  return {scale, 0, 0, -scale, -origin.x * scale, frame_.height + origin.y * scale};
}

Vec2 Director::pixelToWorld(Vec2 pixelYDown) const { return getWorldToPixels().inverted().apply(pixelYDown); }

// ---- Tests ------------------------------------------------------------------------

void Director::reset() {
  const RefPtr<Scene> old = running_;
  // Emptied before the hooks, so a node asking for the running scene during its exit gets null.
  running_ = {};
  if (old) {
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  for (RefPtr<Scene>& s : stack_) s->cleanup();
  stack_.clear();
  actions_.removeAll();
  scheduler_.unscheduleAll();
  touches_.removeAll();
  pending_ = ended_ = false;
  animating_ = true;
  interval_ = 1.0 / 60;
  frames_ = 0;
  frame_ = design_ = {700, 1150};
  setRenderer(nullptr);
  redraw_ = drawEveryFrame_ = false;
  drawnFrames_ = 0;
  pool::drain();
}

}  // namespace engine
