// The splash: the maker's logo fades in on a dark background, stays a second,
// and the main menu replaces it with a cross-fade.
#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class InitWorld : public engine::Layer {
 public:
  static constexpr int kTagBackground = 0;
  static constexpr int kTagLogo = 1;
  static constexpr float kFadeIn = 0.3f;
  static constexpr float kHold = 1.0f;
  static constexpr float kCrossFade = 0.5f;

  static engine::Scene* scene();
  static InitWorld* create();
  bool init() override;
  void LoadMenu();
  // Leaves the splash: seeds rand, sets the media folder, replaces the scene
  // with the main menu and loads the level catalogue.
  void menuCallbackNext(engine::Node* sender);
  void cleanup() override;
  const char* typeName() const override { return "InitWorld"; }
};
