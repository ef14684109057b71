// Full screen for the window: asked of the window manager where there is one,
// and made by hand (no border, the display's bounds) on an X server without
// one, where SDL would report a full-screen size the window never takes.
#pragma once

#include <SDL.h>

#include <optional>

namespace pelmora::shell {

class FullScreen {
 public:
  bool active(SDL_Window* window) const;
  // Into full screen, or back to the window exactly as it was.
  void toggle(SDL_Window* window);

 private:
  std::optional<SDL_Rect> saved_;  // the window before full screen
  bool byHand_ = false;
};

}  // namespace pelmora::shell
