/*
 * Switches a window into full screen and back to its earlier place and size. Usually SDL makes the
 * request; on an X server without a window manager the window loses its border and is stretched
 * over its display instead. byHand_ remembers that second way, which SDL's full-screen flags do
 * not show.
 */
#include "platform/sdl/full_screen.h"

#include <SDL_syswm.h>

namespace pelmora::shell {

namespace {

// False only on an X server that no window manager serves: nothing would
// answer SDL's request for full screen there.
bool windowManagerGrantsFullScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // True means look up only: None comes back if nothing has created the atom on this server.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  // An atom outlives the program that made it, so the root window's property is read too. The call
  // succeeds even for an absent property, hence the items test.
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                        &type, &format, &items, &left, &data) == Success &&
                     items > 0;
  if (data) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace

bool FullScreen::active(SDL_Window* window) const {
  // The desktop mode is more than one bit, so the whole mask is compared.
  return byHand_ || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void FullScreen::toggle(SDL_Window* window) {
  if (active(window)) {
    if (byHand_) {
      SDL_SetWindowBordered(window, SDL_TRUE);
      byHand_ = false;
    } else {
      SDL_SetWindowFullscreen(window, 0);
    }
    // Back to the window as it was, whatever the window system made of it.
    if (saved_) {
      SDL_SetWindowSize(window, saved_->w, saved_->h);
      SDL_SetWindowPosition(window, saved_->x, saved_->y);
    }
    return;
  }
  // Taken before anything changes, or the full-screen size would be saved.
  SDL_Rect place{};
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.w, &place.h);
  saved_ = place;
  SDL_Rect screen{};
  // If the display's bounds cannot be read, SDL's request is tried after all.
  if (!windowManagerGrantsFullScreen(window) && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) == 0) {
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    byHand_ = true;
  } else {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

}  // namespace pelmora::shell
