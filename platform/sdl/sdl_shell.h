// The SDL platform layer both programs run on: the window (full screen on
// the phone, resizable on the desktop) or a memory frame when headless, the
// frame loop at the director's animation interval (drawing only changed
// frames), touch (one finger, or the left mouse button), Back and Escape,
// going to the background and back, a lost GL context, and the --script
// driver.
#pragma once

#include <functional>
#include <string>

#include "platform/sdl/options.h"

namespace pelmora::shell {

// The application's side of the shell. `launched` runs once the window, the
// renderer, the file service (resource root, writable folder) and a design
// resolution for the frame are set; it shows the first scene and may set its
// own resolution and search paths. The other two are the application's
// going to the background (minimised, or the phone's app switched away) and
// coming back.
struct AppHooks {
  std::function<bool()> launched;
  std::function<void()> enteredBackground;
  std::function<void()> enteredForeground;
  // Escape or the phone's Back; without it they end the program.
  std::function<void()> back;
  // The frame loop has ended; the scenes, the images and the audio go next.
  std::function<void()> ending;
};

// Where the program runs, as the device or the command line says.
struct ShellPlace {
  bool fullScreen = false;   // without a size the window covers the display (the phone)
  std::string resourceRoot;  // as FileService::setResourceRoot takes it
  std::string dataDir;       // the writable folder, made when missing; "" = the working folder
};

// Runs the program; the exit status (0, or non-zero after a message on stderr).
// The options' resource and data folders are not read here: `place` has them.
int runShell(const Options& options, const ShellPlace& place, const AppHooks& app);

}  // namespace pelmora::shell
