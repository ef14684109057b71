/*
 * Turns SDL events, one at a time, into calls on a ShellTarget. handle() sorts them by type, and
 * fingers and the mouse end up in the same touch() call. source_ says which device owns the touch
 * in progress: a press claims it only while it is None, and moves and releases from anything but
 * the owner are dropped. So the target sees one touch at a time, from Began to Ended or Cancelled.
 */
#include "platform/sdl/shell_events.h"

namespace pelmora::shell {

// Keeps the position for a later cancel, and frees source_ before the target is told, so the next
// press can start a new touch.
void ShellEvents::touch(ShellTarget& target, TouchPhase phase, float x, float y) {
  x_ = x, y_ = y;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) source_ = Source::None;
  target.touch(phase, x, y);
}

// Focus, leave and background events carry no position, so the cancel uses the last one seen.
// Without a touch in progress nothing is sent.
void ShellEvents::cancelTouch(ShellTarget& target) {
  if (source_ != Source::None) touch(target, TouchPhase::Cancelled, x_, y_);
}

// The touch is cancelled first, so the target hears of its end before it is told of the
// background.
void ShellEvents::toBackground(ShellTarget& target) {
  cancelTouch(target);
  if (!background_) target.background();
  background_ = true;
}

void ShellEvents::toForeground(ShellTarget& target) {
  if (background_) target.foreground();
  background_ = false;
}

void ShellEvents::finger(const SDL_TouchFingerEvent& e, ShellTarget& target) {
  if (e.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of a mouse event
  int w = 0, h = 0;
  target.windowSize(w, h);
  // Finger positions are fractions of the window: 0.25 in a window 800 wide becomes 200, the unit
  // mouse events already use.
  const float x = e.x * float(w), y = e.y * float(h);
  if (e.type == SDL_FINGERDOWN) {
    if (source_ != Source::None) return;  // a second finger while one touches
    source_ = Source::Finger;
    finger_ = e.fingerId;
    touch(target, TouchPhase::Began, x, y);
    return;
  }
  if (source_ != Source::Finger || e.fingerId != finger_) return;
  touch(target, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, x, y);
}

void ShellEvents::key(const SDL_KeyboardEvent& e, ShellTarget& target) {
  // Shift is not in this mask, since Shift+Tab has to get through.
  if (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return;  // the desktop's own shortcuts
  using engine::Key;
  switch (e.keysym.sym) {
    case SDLK_TAB: target.key(e.keysym.mod & KMOD_SHIFT ? Key::BackTab : Key::Tab); break;
    case SDLK_LEFT: target.key(Key::Left); break;
    case SDLK_RIGHT: target.key(Key::Right); break;
    case SDLK_UP: target.key(Key::Up); break;
    case SDLK_DOWN: target.key(Key::Down); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: target.key(Key::Enter); break;
    case SDLK_BACKSPACE: target.key(Key::Backspace); break;
    case SDLK_u: target.key(Key::U); break;
    case SDLK_r: target.key(Key::R); break;
    case SDLK_h: target.key(Key::H); break;
    default: break;
  }
}

void ShellEvents::handle(const SDL_Event& e, ShellTarget& target) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: target.quit(); break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;  // a key held down acts once
      // Back, F11 and F12 are tested before key(), so its check for Ctrl, Alt and the system key
      // does not hold them back.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) target.back();
      if (e.key.keysym.sym == SDLK_F11) target.toggleFullScreen();
      if (e.key.keysym.sym == SDLK_F12) target.screenshot();
      key(e.key, target);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(e.tfinger, target); break;
    // SDL's copies of finger events as mouse events are left out: the fingers count.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && source_ == Source::None) {
        source_ = Source::Mouse;
        touch(target, TouchPhase::Began, float(e.button.x), float(e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      // Movement without a press we took, such as plain hovering, is not a touch.
      if (e.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse)
        touch(target, TouchPhase::Moved, float(e.motion.x), float(e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && source_ == Source::Mouse)
        touch(target, TouchPhase::Ended, float(e.button.x), float(e.button.y));
      break;
    case SDL_APP_WILLENTERBACKGROUND: toBackground(target); break;
    case SDL_APP_DIDENTERFOREGROUND: toForeground(target); break;
    case SDL_RENDER_DEVICE_RESET: target.deviceReset(); break;
    case SDL_APP_LOWMEMORY: target.lowMemory(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // After this cancel source_ is None, so the button's later release sends no Ended. A
          // finger's touch carries on.
          if (source_ == Source::Mouse) cancelTouch(target);
          break;
        case SDL_WINDOWEVENT_MINIMIZED: toBackground(target); break;
        case SDL_WINDOWEVENT_RESTORED: toForeground(target); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: target.resized(); break;
        case SDL_WINDOWEVENT_EXPOSED: target.exposed(); break;
      }
      break;
  }
}

}  // namespace pelmora::shell
