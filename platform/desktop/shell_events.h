// What the window's events mean to the game: the left mouse button is one
// finger (down, moves while held, up; leaving the window or losing focus
// while held cancels it), minimising goes to the background and restoring
// comes back, a new window size is a new frame, an uncovered window is drawn
// again, F12 asks for a screenshot, F11 switches full screen, Escape is the
// back button, closing ends.
#pragma once

union SDL_Event;

namespace pelmora::desktop {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class ShellTarget {
 public:
  virtual ~ShellTarget() = default;
  virtual void touch(TouchPhase phase, int windowX, int windowY) = 0;
  virtual void background() = 0;
  virtual void foreground() = 0;
  virtual void resized() = 0;
  virtual void exposed() = 0;
  virtual void screenshot() = 0;
  virtual void toggleFullScreen() = 0;
  virtual void back() = 0;
  virtual void quit() = 0;
};

class ShellEvents {
 public:
  void handle(const SDL_Event& event, ShellTarget& target);
  bool fingerDown() const { return down_; }

 private:
  bool down_ = false;
  int x_ = 0, y_ = 0;  // where the finger was last seen
};

}  // namespace pelmora::desktop
