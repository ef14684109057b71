// The main menu: play, sound on/off, more games and exit. It is the bottom of
// the scene stack for the whole run; the sound setting is applied whenever
// one is created.
#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "widgets/alert_box.h"
#include "widgets/key_focus.h"
#include "widgets/screen_parts.h"

class IntroScene : public engine::Layer, public AlertBoxDelegate, public BackHandler, public engine::KeyHandler {
 public:
  static constexpr int kTagPlay = 1;
  static constexpr int kTagSound = 3;
  static constexpr int kTagMoreGames = 4;
  static constexpr int kTagExit = 6;
  static constexpr int kTagExitDialog = 999;
  static constexpr float kSlideIn = 0.3f;
  // The images the menu is made of.
  static constexpr const char* kBackground = "main_bg.png";
  static constexpr const char* kCharacter = "main_char.png";
  static constexpr const char* kTitle = "game_logo.png";
  static constexpr const char* kPlayImage = "btn_play.png";
  static constexpr const char* kExitImage = "btn_exit.png";
  static constexpr const char* kSoundOnImage = "btn_sfx_on.png";
  static constexpr const char* kSoundOffImage = "btn_sfx_off.png";
  static constexpr const char* kMoreGamesImage = "btn_moregame.png";
  static constexpr const char* kImages[] = {kBackground,    kCharacter,    kTitle,          kPlayImage,
                                            kExitImage,     kSoundOnImage, kSoundOffImage,  kMoreGamesImage};

  static engine::Scene* scene();
  static IntroScene* create();
  bool init() override;
  // Shown again after the screens above it: the sound button follows the
  // stored setting, which a level may have changed meanwhile.
  void onEnter() override;

  void menuItemCallback(engine::Node* sender);
  void onAlertOk(AlertBox* alert) override;
  void onAlertCancel(AlertBox* alert) override;
  // Esc: the exit button (the exit dialog).
  bool onBack() override;
  // Arrows move between the buttons (from play), Enter presses one.
  bool onKey(engine::Key key) override;
  const char* typeName() const override { return "IntroScene"; }

 private:
  engine::MenuItemSprite* addButton(engine::Menu* menu, const char* image, int tag, engine::Vec2 position);
  void showSoundImage(engine::MenuItemSprite* button, bool on);
  engine::Menu* menu() const;
  engine::MenuItemSprite* soundButton() const;
  void toggleSound(engine::MenuItemSprite* button);
  void openExitDialog();

  MenuFocus focus_;
};
