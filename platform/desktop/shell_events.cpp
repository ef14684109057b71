/*
 * Translates SDL events into calls on a ShellTarget while keeping the state of one finger between
 * events. Touches pass through one helper that records the position and whether the finger is
 * down; the guards around it ensure that moves, ends and cancels follow a Began.
 */
#include "platform/desktop/shell_events.h"

#include <SDL.h>

namespace pelmora::desktop {

void ShellEvents::handle(const SDL_Event& e, ShellTarget& target) {
  auto finger = [&](TouchPhase phase, int x, int y) {
    x_ = x, y_ = y;
    // Set before the target is called, so fingerDown() is already false while an Ended or
    // Cancelled touch is handled.
    down_ = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    target.touch(phase, x, y);
  };
  switch (e.type) {
    case SDL_QUIT: target.quit(); break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;  // a key held down acts once
      if (e.key.keysym.sym == SDLK_ESCAPE) target.back();
      if (e.key.keysym.sym == SDLK_F11) target.toggleFullScreen();
      if (e.key.keysym.sym == SDLK_F12) target.screenshot();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !down_) finger(TouchPhase::Began, e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (down_) finger(TouchPhase::Moved, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && down_) finger(TouchPhase::Ended, e.button.x, e.button.y);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Window events carry no pointer position, so the last one seen is used. Afterwards
          // down_ is false, and the later button release is ignored.
          if (down_) finger(TouchPhase::Cancelled, x_, y_);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (down_) finger(TouchPhase::Cancelled, x_, y_);
          target.background();
          break;
        case SDL_WINDOWEVENT_RESTORED: target.foreground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: target.resized(); break;
        case SDL_WINDOWEVENT_EXPOSED: target.exposed(); break;
      }
      break;
  }
}

}  // namespace pelmora::desktop
