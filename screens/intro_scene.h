// The main menu: play, sound on/off, more games and exit. It is the bottom of
// the scene stack for the whole run; the sound setting is applied whenever
// one is created.
#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "widgets/alert_box.h"
#include "widgets/screen_parts.h"

class IntroScene : public engine::Layer, public AlertBoxDelegate, public BackHandler {
 public:
  static constexpr int kTagPlay = 1;
  static constexpr int kTagSound = 3;
  static constexpr int kTagMoreGames = 4;
  static constexpr int kTagExit = 6;
  static constexpr int kTagExitDialog = 999;
  static constexpr float kSlideIn = 0.3f;

  static engine::Scene* scene();
  static IntroScene* create();
  bool init() override;

  void menuItemCallback(engine::Node* sender);
  void onAlertOk(AlertBox* alert) override;
  void onAlertCancel(AlertBox* alert) override;
  // Esc: the exit button (the exit dialog).
  bool onBack() override;
  const char* typeName() const override { return "IntroScene"; }

 private:
  engine::MenuItemSprite* addButton(engine::Menu* menu, const char* image, int tag, engine::Vec2 position);
  void showSoundImage(engine::MenuItemSprite* button, bool on);
  void toggleSound(engine::MenuItemSprite* button);
  void openExitDialog();
};
