// The desktop shell: a resizable window (or a memory frame when headless),
// the frame loop at the director's animation interval, the mouse as one
// finger, minimising as going to the background, and the --script driver.
#pragma once

#include <functional>

#include "platform/desktop/options.h"

namespace pelmora::desktop {

// The application's side of the shell. `launched` runs once the window, the
// renderer, the file service (resource root, writable folder) and a design
// resolution for the frame are set; it shows the first scene and may set its
// own resolution and search paths. The other two are the application's
// going to the background (minimised) and coming back.
struct AppHooks {
  std::function<bool()> launched;
  std::function<void()> enteredBackground = stopAnimationAndMusic;
  std::function<void()> enteredForeground = startAnimationAndMusic;
  // Escape; without it Escape ends the program.
  std::function<void()> back;

  static void stopAnimationAndMusic();
  static void startAnimationAndMusic();
};

// Runs the program; the exit status (0, or non-zero after a message on stderr).
int runDesktop(const Options& options, const AppHooks& app);

}  // namespace pelmora::desktop
