// Transitions: scenes that show the change from the running scene to a new
// one and then give way to it. Hand one to replaceScene or pushScene:
//
//   Director::shared().pushScene(TransitionSlideInR::create(0.3f, next));
//
// The transition draws both scenes without changing their own positions,
// scales or opacities, and no touch reaches either scene while it plays.
#pragma once

#include "engine/scene/scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  using Scene::init;
  bool init(float duration, Scene* incoming);
  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_.get(); }
  // Progress 0..1.
  float getProgress() const;

  // Called by the director when the transition starts.
  void start(Scene* outgoing);
  void update(float dt) override;
  void visit(Renderer& renderer, const DrawState& parent) override;
  void cleanup() override;
  const char* typeName() const override { return "Transition"; }

 protected:
  // Draws both scenes at progress t; `parent` is the director's root state.
  virtual void drawScenes(Renderer& renderer, const DrawState& parent, float t) = 0;

  RefPtr<Scene> in_, out_;
  float duration_ = 0;
  double elapsed_ = 0;
};

// The new scene appears over the old one, its opacity rising from 0 to 1.
class TransitionCrossFade : public TransitionScene {
 public:
  static TransitionCrossFade* create(float duration, Scene* incoming);
  const char* typeName() const override { return "TransitionCrossFade"; }

 private:
  void drawScenes(Renderer& renderer, const DrawState& parent, float t) override;
};

// The new scene slides in from the right edge over the old one.
class TransitionSlideInR : public TransitionScene {
 public:
  static TransitionSlideInR* create(float duration, Scene* incoming);
  const char* typeName() const override { return "TransitionSlideInR"; }

 private:
  void drawScenes(Renderer& renderer, const DrawState& parent, float t) override;
};

// A horizontal flip: in the first half the old scene shrinks in x to 0
// about the window's centre, in the second half the new one grows from 0.
class TransitionZoomFlipX : public TransitionScene {
 public:
  static TransitionZoomFlipX* create(float duration, Scene* incoming);
  const char* typeName() const override { return "TransitionZoomFlipX"; }

 private:
  void drawScenes(Renderer& renderer, const DrawState& parent, float t) override;
};

}  // namespace engine
