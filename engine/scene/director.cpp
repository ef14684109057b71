#include "engine/scene/director.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene/transition.h"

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
    log("director", "runWithScene: null scene");
    return;
  }
  if (!stack_.empty()) {
    log("director", "runWithScene: a scene runs already; replacing it");
    replaceScene(scene);
    return;
  }
  ended_ = false;
  stack_.emplace_back(scene);
  pending_ = true;
  applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    log("director", "replaceScene: null scene");
    return;
  }
  if (stack_.empty()) {
    runWithScene(scene);
    return;
  }
  stack_.back() = scene;
  pending_ = true;
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    log("director", "pushScene: null scene");
    return;
  }
  stack_.emplace_back(scene);
  pending_ = true;
}

void Director::popScene() {
  if (stack_.empty()) return;
  stack_.pop_back();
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

void Director::leave(Scene* scene) {
  if (scene->isRunning()) scene->onExit();
  if (!onStack(scene)) scene->cleanup();
}

void Director::applyPendingScene() {
  if (!pending_) return;
  pending_ = false;
  if (ended_) {
    for (RefPtr<Scene>& s : stack_) {
      if (s != running_.get()) s->cleanup();
    }
    stack_.clear();
  }
  // A change asked for during a transition first completes it.
  if (auto* transition = dynamic_cast<TransitionScene*>(running_.get())) finishTransition(transition);
  Scene* next = stack_.empty() ? nullptr : stack_.back().get();
  if (next == running_.get()) return;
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
  if (running_.get() != transition) return;
  const RefPtr<TransitionScene> keep(transition);
  const RefPtr<Scene> in(transition->getInScene()), out(transition->getOutScene());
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
  if (!renderer_) return;
  renderer_->setViewTransform(getWorldToPixels());
  renderer_->beginFrame({0, 0, 0, 255});  // black where the scene leaves the frame bare
  if (running_) running_->visit(*renderer_, DrawState{});
  renderer_->endFrame();
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) {
    interval_ = seconds;
  } else {
    log("director", "setAnimationInterval: the interval must be positive");
  }
}

// ---- Resolution ------------------------------------------------------------------

void Director::setFrameSize(float widthPixels, float heightPixels) {
  if (widthPixels > 0 && heightPixels > 0) {
    frame_ = {widthPixels, heightPixels};
  } else {
    log("director", "setFrameSize: the frame must have an area");
  }
}

void Director::setDesignResolutionSize(float width, float height) {
  if (width > 0 && height > 0) {
    design_ = {width, height};
  } else {
    log("director", "setDesignResolutionSize: the design size must have an area");
  }
}

float Director::getContentScale() const {
  return std::max(frame_.width / design_.width, frame_.height / design_.height);
}

Size Director::getVisibleSize() const {
  const float scale = getContentScale();
  return {frame_.width / scale, frame_.height / scale};
}

Vec2 Director::getVisibleOrigin() const {
  const Size visible = getVisibleSize();
  return {(design_.width - visible.width) / 2, (design_.height - visible.height) / 2};
}

AffineTransform Director::getWorldToPixels() const {
  // The visible origin lands on the frame's lower-left pixel corner; pixel
  // rows run downwards.
  const float scale = getContentScale();
  const Vec2 origin = getVisibleOrigin();
  return {scale, 0, 0, -scale, -origin.x * scale, frame_.height + origin.y * scale};
}

Vec2 Director::pixelToWorld(Vec2 pixelYDown) const { return getWorldToPixels().inverted().apply(pixelYDown); }

// ---- Tests ------------------------------------------------------------------------

void Director::reset() {
  const RefPtr<Scene> old = running_;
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
  renderer_ = nullptr;
  pool::drain();
}

}  // namespace engine
