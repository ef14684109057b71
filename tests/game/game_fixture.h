// The real game scene, headless: the built data set through the engine's file
// service, the silent audio back end, a fresh encrypted store in a temporary
// folder, and a catalogue of chosen levels. Input goes through the touch
// dispatcher and time through Director::mainLoop, as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/sdl_renderer.h"

#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "game/game_scene.h"
#include "tests/game/recording_obj_calls.h"
#include "tests/headless/headless_game_test.h"
#include "widgets/alert_box.h"

// Level indices of the test catalogue (every other level is the tutorial board).
namespace levels {
inline constexpr int kTutorial = 0;     // cart (0,2); a vertical 3-block at column 3, rows 0-2; minimum 2
inline constexpr int kDrags = 1;        // seven blocks, see game_fixture.cpp
inline constexpr int kHint = 2;         // cart (0,2); vertical 2-block at (2,1); vertical 3-block at (4,0)
inline constexpr int kCartOnly = 5;     // the cart alone, at the exit
inline constexpr int kLastOfPack = 9999;
inline constexpr int kFirstOfPack1 = 10000;
}  // namespace levels

class GameTest : public HeadlessGameTest {
 protected:
  GameTest() { drawing = false; }  // drawing every frame in software would make the play tests slow
  void SetUp() override;
  // Whether SetUp turns on uneven frames (before a fixture opens its level).
  virtual bool unevenFrames() const { return false; }

  // Builds the game scene for a level and runs it (false when it cannot be made).
  bool open(int levelIndex);
  GameScene* game() const;
  // Touch down at `from`, move in `steps` equal steps to `to`, touch up there.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
  // Drags a block by whole cells along its axis (+ right / down).
  void dragBlock(int tag, int cells);
  BlockSprite* block(int tag) const;
  AlertBox* dialog(int tag) const;
  // Taps a dialog button once the dialog has slid in.
  void press(AlertBox* alert, int buttonTag);
  // Taps the menu item with that tag in the scene's button menu.
  void pressButton(int tag);
  void pressItem(engine::Node* item);
  // Dismisses the tutorial pointers, tapping each hand.
  void dismissTutorial();
  static engine::Vec2 worldCentre(const engine::Node* node);
  // The node's rectangle in world points.
  static engine::Rect worldBox(const engine::Node* node);
};

// A fixture's tests with exact frames (false) and with uneven ones (true), as a
// real program's fall; instantiate as Frames with frameName.
template <class Fixture>
class InFrames : public Fixture, public ::testing::WithParamInterface<bool> {
 protected:
  bool unevenFrames() const override { return this->GetParam(); }
  // A timed check's frame of slack with uneven frames: the event, or the
  // frame that ends a wait, may fall up to a frame from its exact time.
  float frameSlack() const { return this->GetParam() ? HeadlessGameTest::kLongestUnevenFrame : 0.0f; }
};

inline std::string frameName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Uneven" : "Exact"; }
