// The base of the game and screen tests: a headless frame, the game's data,
// texts, sounds and a fresh store (prepareHeadlessGame), and input and time
// as a player's: touches through the dispatcher, frames through mainLoop.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/audio/silent_audio.h"
#include "engine/render/sdl_renderer.h"
#include "tests/common/temp_folder.h"
#include "text/file_source.h"

class HeadlessGameTest : public ::testing::Test {
 protected:
  // A 700 x 1150 frame and the game prepared with `catalogue` as its levels.
  void setUpGame(FileSource& catalogue);
  // The same, but with neither the levels nor the store loaded yet, for a
  // test of the start-up's own load (prepareHeadlessData).
  void setUpGameUnloaded(FileSource& catalogue);
  void TearDown() override;

  // A headless frame of that size and the design size the game's rule gives it.
  // Textures are made for it; frames are drawn into it only when `drawing` is set.
  void useFrame(int width, int height);
  void applyFrame();
  // Frames for that long, ending on the frame nearest to it: 1/60 s each,
  // or of uneven lengths after useUnevenFrames.
  static void run(float seconds);
  // The seconds the frames run so far in this test add up to.
  static double now();
  // Frames until now() is nearest to `time` (at least one, as run).
  static void runUntil(double time) { run(float(time - now())); }
  // The longest of the uneven frames, unless a test asks for others.
  static constexpr float kLongestUnevenFrame = 0.05f;
  // From here on (until the next test) each frame lasts from `shortest` to
  // `longest` seconds, drawn from a generator with a fixed seed, as a real
  // program's frames fall.
  static void useUnevenFrames(float shortest = 0.004f, float longest = kLongestUnevenFrame, unsigned seed = 1);
  static void tap(engine::Vec2 world);
  engine::SilentAudio& audio() { return *engine::AudioEngine::shared().silent(); }
  int effectsPlayed(const std::string& name);

  TempFolder folder;
  std::unique_ptr<engine::SdlRenderer> renderer;
  bool drawing = true;

 private:
  void setUpFrame();
};
