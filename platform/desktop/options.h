// The command line of the desktop program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelmora::desktop {

struct Options {
  int width = 0, height = 0;  // the frame in pixels; 0 = the default frame fitted to the desktop
  std::string dataDir;        // the writable folder; "" = the per-user default
  std::string resourceDir;    // the resource root; "" = $PELMORA_RESOURCES or resources/ beside bin/
  std::string script;         // drive the program in simulated time from this file
  std::optional<int> level;   // open the game for this level index instead of the splash
  bool headless = false;      // no window: draw into memory
  bool demo = false;          // the engine's demonstration scene instead of the game
  bool help = false;
};

// The options, or nullopt with a message in `error`; --level takes an index
// from 0 to levelCount - 1.
std::optional<Options> parseOptions(const std::vector<std::string>& args, int levelCount, std::string& error);
std::string usage();

// "720x1280" → 720, 1280; false for anything else (sides 1..16384).
bool parseFrameSize(const std::string& text, int& width, int& height);

// $XDG_DATA_HOME/pelmora/, else ~/.local/share/pelmora/, else "" (each ends in '/').
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// The default 700 × 1150 frame, scaled down (keeping its shape) to fit in
// 90 % of a desktop area of the given size; unscaled when it fits.
void fitDefaultFrame(int desktopWidth, int desktopHeight, int& width, int& height);

}  // namespace pelmora::desktop
