// Pieces the game and the front-end screens share: the design area and layout terms, the
// covering backgrounds, labels in the game's font, scene wrapping, and the
// back action that Esc runs on the desktop.
#pragma once

#include <string>

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "support/look.h"

inline constexpr int kDialogZ = 10;

// The design area every screen is laid out for, and the rule that fits it to a
// frame of w × h pixels: h' = int(h × 700 / w); 700 × h' if h' > 1149, else
// int(w × 1150 / h) × 1150. A frame without area gets 700 × 1150 (logged).
inline constexpr float kDesignWidth = 700, kDesignHeight = 1150;
engine::Size designSizeForFrame(int width, int height);
// Sets the director's design size from its frame by that rule.
void applyDesignSize();

// W x H, the design size, and V, the visible size.
engine::Size winSize();
engine::Size visibleSize();
// T = (H - 1150) / 4: how far tall windows move top and bottom controls.
float tallShift();

// A sprite of `image` covering the visible area (uniform scale by the larger
// ratio), centred, added at z-order 0; null (nothing added) when missing.
engine::Sprite* addCoverBackground(engine::Node* parent, const char* image);
// The two backgrounds of the level screens: "game_bg.png" covering and
// "game_bg2.png" at scale 1.1, both centred.
void addLevelBackgrounds(engine::Node* parent);

// A label in the game's font; null (logged by the engine) when the font is missing.
engine::Label* makeLabel(const std::string& text, float size, engine::Color3B color, int outline = 0,
                         engine::Size dimensions = {}, engine::TextHAlign align = engine::TextHAlign::Left);

// The saved current level; 0 when the saved value lies outside the catalogue.
int savedCurrentLevel();

// A scene holding `layer` as its only child; null when the layer is null.
engine::Scene* sceneWith(engine::Node* layer);

// Plays the click, then pops the running scene.
void popWithClick();

// A screen's "back": what its exit or close button does. Esc on the desktop
// runs it on whatever is on top of the running scene.
class BackHandler {
 public:
  virtual ~BackHandler() = default;
  // True when it acted.
  virtual bool onBack() = 0;
};

// The topmost open dialog gets its cancel (or close, or only) button pressed;
// otherwise the topmost visible BackHandler of the running scene acts. False
// when nothing took it (or a transition is playing).
bool pressBack();
