/*
 * Plays the change between two scenes as a scene of its own. init stores the incoming scene, start
 * takes the outgoing one and enters the new, and update adds up time until finishTransition is
 * called. visit hands the current progress to the subclass's drawScenes, which draws through
 * visitWith with an altered copy of the draw state.
 */
#include "engine/scene/transition.h"

#include <algorithm>

#include "engine/scene/action.h"
#include "engine/scene/director.h"
#include "text/log.h"

namespace engine {

namespace {

AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

// Scales x by k about the vertical line through the window's centre.
AffineTransform squeezeX(float k) {
  // Maps x to centre + k * (x - centre): at width 800 and k = 0.5 the shift is 200, so x = 400
  // stays put and x = 0 goes to 200.
  const float centre = Director::shared().getWinSize().width / 2;
  return {k, 0, 0, 1, centre - k * centre, 0};
}

void visitWith(Scene* scene, Renderer& renderer, DrawState state, const AffineTransform& change, float opacity) {
  if (!scene) return;
  state.toWorld = state.toWorld.after(change);
  state.opacity *= opacity;
  scene->visit(renderer, state);
}

}  // namespace

bool TransitionScene::init(float duration, Scene* incoming) {
  if (!incoming) {
    logLine("director", "transition: null incoming scene");
    return false;
  }
  if (!Scene::init()) return false;
  in_ = incoming;
  duration_ = std::max(duration, 0.0f);
  return true;
}

// The last step may overshoot, so 0.35 s of 0.3 s still gives 1; a zero duration also gives 1 and
// avoids the division.
float TransitionScene::getProgress() const {
  return duration_ > 0 ? float(std::min(1.0, elapsed_ / duration_)) : 1.0f;
}

void TransitionScene::start(Scene* outgoing) {
  out_ = outgoing;
  elapsed_ = 0;
  onEnter();
  in_->onEnter();
  scheduleUpdate();
  if (duration_ <= 0) Director::shared().finishTransition(this);
}

void TransitionScene::update(float dt) {
  elapsed_ += dt;
  // The tolerance lets time steps that add up to just under the duration finish now instead of one
  // frame later.
  if (elapsed_ + ActionInterval::kTimeEpsilon >= duration_) Director::shared().finishTransition(this);
}

void TransitionScene::visit(Renderer& renderer, const DrawState& parent) { drawScenes(renderer, parent, getProgress()); }

void TransitionScene::cleanup() {
  Scene::cleanup();
  in_ = {};
  out_ = {};
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming) {
  return engine::create<TransitionCrossFade>(duration, incoming);
}

void TransitionCrossFade::drawScenes(Renderer& renderer, const DrawState& parent, float t) {
  visitWith(out_.get(), renderer, parent, {}, 1);
  visitWith(in_.get(), renderer, parent, {}, t);
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* incoming) {
  return engine::create<TransitionSlideInR>(duration, incoming);
}

void TransitionSlideInR::drawScenes(Renderer& renderer, const DrawState& parent, float t) {
  visitWith(out_.get(), renderer, parent, {}, 1);
  visitWith(in_.get(), renderer, parent, translation(Director::shared().getWinSize().width * (1 - t), 0), 1);
}

TransitionZoomFlipX* TransitionZoomFlipX::create(float duration, Scene* incoming) {
  return engine::create<TransitionZoomFlipX>(duration, incoming);
}

void TransitionZoomFlipX::drawScenes(Renderer& renderer, const DrawState& parent, float t) {
  // At t = 0.25 the old scene is drawn at half width, at t = 0.75 the new one is; at 0.5 the width
  // is 0, which hides the swap.
  if (t < 0.5f) {
    visitWith(out_.get(), renderer, parent, squeezeX(1 - 2 * t), 1);
  } else {
    visitWith(in_.get(), renderer, parent, squeezeX(2 * t - 1), 1);
  }
}

}  // namespace engine
