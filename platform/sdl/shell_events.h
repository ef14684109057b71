// What SDL's events mean to the game, on the desktop and on the phone:
// - one finger at a time: a touch screen's first finger (others are ignored
//   until it lifts), or the left mouse button (down, moves while held, up;
//   leaving the window or losing focus while held cancels it);
// - Escape and the phone's Back key are the back button;
// - minimising, or the phone's app going away (will-enter-background), is
//   the background; restoring, or did-enter-foreground, comes back; each
//   once, however many of these events say so;
// - a lost GL context (render-device-reset) asks for the textures again;
// - the system's low-memory notice drops what can be made again;
// - a new window size is a new frame, an uncovered window is drawn again,
//   F12 asks for a screenshot, F11 switches full screen, closing (or the
//   system ending the app) ends;
// - Tab (Shift+Tab backwards), the arrows, Enter (either one), Backspace, U,
//   R and H are the game's keys (engine::Key), unless Ctrl, Alt or the
//   system key is held with them.
#pragma once

#include <SDL_events.h>

#include "engine/scene/keys.h"

namespace pelmora::shell {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class ShellTarget {
 public:
  virtual ~ShellTarget() = default;
  // In window coordinates (which may differ from pixels on dense screens).
  virtual void touch(TouchPhase phase, float windowX, float windowY) = 0;
  // The window's size in window coordinates: fingers come as fractions of it.
  virtual void windowSize(int& width, int& height) = 0;
  virtual void background() = 0;
  virtual void foreground() = 0;
  virtual void resized() = 0;
  virtual void exposed() = 0;
  virtual void deviceReset() = 0;
  virtual void lowMemory() = 0;
  virtual void screenshot() = 0;
  virtual void toggleFullScreen() = 0;
  virtual void back() = 0;
  virtual void key(engine::Key key) = 0;
  virtual void quit() = 0;
};

class ShellEvents {
 public:
  void handle(const SDL_Event& event, ShellTarget& target);

 private:
  enum class Source { None, Mouse, Finger };
  void touch(ShellTarget& target, TouchPhase phase, float x, float y);
  static void key(const SDL_KeyboardEvent& e, ShellTarget& target);
  void cancelTouch(ShellTarget& target);
  void finger(const SDL_TouchFingerEvent& e, ShellTarget& target);
  void toBackground(ShellTarget& target);
  void toForeground(ShellTarget& target);

  Source source_ = Source::None;
  SDL_FingerID finger_ = 0;    // the finger that touches, while source_ is Finger
  float x_ = 0, y_ = 0;        // where it was last seen
  bool background_ = false;
};

}  // namespace pelmora::shell
