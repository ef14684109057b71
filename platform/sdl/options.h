// The command line of the game's programs: the desktop program, and the
// phone library's SDL_main (whose arguments the activity gives).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelmora::shell {

// The largest frame side the program takes, in pixels: a frame of 4096 ×
// 4096 costs some 170 MB, and a frame's memory grows with its area.
inline constexpr int kMaxFrameSide = 4096;

struct Options {
  int width = 0, height = 0;  // the frame in pixels; 0 = the default frame fitted to the desktop
  std::string dataDir;        // the writable folder; "" = the device's (device.h)
  std::string resourceDir;    // the resource root; "" = the device's (device.h)
  std::string script;         // drive the program in simulated time from this file
  // Uneven script frames: each from frameTimeMin to frameTimeMax seconds
  // (both 0: every frame 1/60 s), drawn by a generator seeded with seed,
  // which seeds a script's particle systems too.
  float frameTimeMin = 0, frameTimeMax = 0;
  unsigned seed = 1;
  bool drawEveryFrame = false;  // draw each frame even when nothing on screen changed
  std::optional<int> level;   // open the game for this level index instead of the splash
  bool headless = false;      // no window: draw into memory
  bool demo = false;          // the engine's demonstration scene instead of the game
  bool help = false;
};

// The options, or nullopt with a message in `error`; --level takes an index
// from 0 to levelCount - 1.
std::optional<Options> parseOptions(const std::vector<std::string>& args, int levelCount, std::string& error);
std::string usage();

// "720x1280" → 720, 1280; false for anything else (sides 1..kMaxFrameSide).
bool parseFrameSize(const std::string& text, int& width, int& height);
// "0.01:0.05" → 0.01, 0.05: seconds a frame, 0 < MIN <= MAX <= 1; false for anything else.
bool parseFrameTime(const std::string& text, float& shortest, float& longest);

// The default 700 × 1150 frame, scaled down (keeping its shape) to fit in
// 90 % of a desktop area of the given size; unscaled when it fits.
void fitDefaultFrame(int desktopWidth, int desktopHeight, int& width, int& height);

}  // namespace pelmora::shell
