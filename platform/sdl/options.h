// The command line of the game's programs: the desktop program, and the
// phone library's SDL_main (whose arguments the activity gives).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelmora::shell {

struct Options {
  int width = 0, height = 0;  // the frame in pixels; 0 = the default frame fitted to the desktop
  std::string dataDir;        // the writable folder; "" = the device's (app/device.h)
  std::string resourceDir;    // the resource root; "" = the device's (app/device.h)
  std::string script;         // drive the program in simulated time from this file
  std::optional<int> level;   // open the game for this level index instead of the splash
  bool headless = false;      // no window: draw into memory
  bool demo = false;          // the engine's demonstration scene instead of the game
  bool help = false;
};

// The options, or nullopt with a message in `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();

// "720x1280" → 720, 1280; false for anything else (sides 1..16384).
bool parseFrameSize(const std::string& text, int& width, int& height);

// The default 700 × 1150 frame, scaled down (keeping its shape) to fit in
// 90 % of a desktop area of the given size; unscaled when it fits.
void fitDefaultFrame(int desktopWidth, int desktopHeight, int& width, int& height);

}  // namespace pelmora::shell
