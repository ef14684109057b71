/*
 * Checks how ShellEvents turns SDL events into calls on a ShellTarget. Each test builds its events
 * by hand and passes them to play, which feeds them in order to a new ShellEvents and returns the
 * calls as lines of text. Whole lists are compared, so an extra call, a lost one or a changed
 * order fails as surely as a wrong position. No window is opened.
 */
#include "platform/desktop/shell_events.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace pelmora::desktop {
namespace {

class Recorder : public ShellTarget {
 public:
  std::vector<std::string> seen;
  void touch(TouchPhase phase, int x, int y) override {
    // Indexed by the phase's numeric value, so the order must follow the TouchPhase enumerators.
    static const char* names[] = {"began", "moved", "ended", "cancelled"};
    seen.push_back(std::string(names[int(phase)]) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void background() override { seen.push_back("background"); }
  void foreground() override { seen.push_back("foreground"); }
  void resized() override { seen.push_back("resized"); }
  void exposed() override { seen.push_back("exposed"); }
  void screenshot() override { seen.push_back("screenshot"); }
  void toggleFullScreen() override { seen.push_back("full screen"); }
  void back() override { seen.push_back("back"); }
  void quit() override { seen.push_back("quit"); }
};

SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x, e.button.y = y;
  return e;
}
SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x, e.motion.y = y;
  return e;
}
SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event key(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  return e;
}

// The handler is new for every sequence, so a button left held in one cannot leak into the next.
std::vector<std::string> play(const std::vector<SDL_Event>& events) {
  ShellEvents shell;
  Recorder r;
  for (const SDL_Event& e : events) shell.handle(e, r);
  return r.seen;
}

TEST(ShellEventsTest, TheLeftButtonIsOneFinger) {
  // The motions before the press and after the release leave no line: a move counts only while the
  // button is down.
  EXPECT_EQ(play({motion(1, 1), button(SDL_MOUSEBUTTONDOWN, 10, 20), motion(12, 25), motion(14, 30),
                  button(SDL_MOUSEBUTTONUP, 15, 31), motion(40, 40)}),
            (std::vector<std::string>{"began 10,20", "moved 12,25", "moved 14,30", "ended 15,31"}));
  // Other buttons, and a second press while held, are no new fingers.
  EXPECT_EQ(play({button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONDOWN, 5, 5),
                  button(SDL_MOUSEBUTTONDOWN, 6, 6), button(SDL_MOUSEBUTTONUP, 7, 7, SDL_BUTTON_RIGHT),
                  button(SDL_MOUSEBUTTONUP, 8, 8)}),
            (std::vector<std::string>{"began 5,5", "ended 8,8"}));
}

TEST(ShellEventsTest, LeavingTheWindowWhileHeldCancelsTheTouch) {
  for (Uint8 leave : {Uint8(SDL_WINDOWEVENT_LEAVE), Uint8(SDL_WINDOWEVENT_FOCUS_LOST)}) {
    // The window event carries no position, so the cancel is expected at the last motion, 2,3, and
    // not at the press, 10,10. The touch is then over: the later motion, the release and the
    // second leave add nothing.
    EXPECT_EQ(play({button(SDL_MOUSEBUTTONDOWN, 10, 10), motion(2, 3), window(leave), motion(50, 50),
                    button(SDL_MOUSEBUTTONUP, 60, 60), window(leave)}),
              (std::vector<std::string>{"began 10,10", "moved 2,3", "cancelled 2,3"}));
  }
}

TEST(ShellEventsTest, MinimisingIsTheBackgroundAndRestoringTheForeground) {
  EXPECT_EQ(play({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)}),
            (std::vector<std::string>{"background", "foreground"}));
  // The held touch must be cancelled before the background call. With no motion in between, the
  // cancel takes the position of the press.
  EXPECT_EQ(play({button(SDL_MOUSEBUTTONDOWN, 4, 4), window(SDL_WINDOWEVENT_MINIMIZED)}),
            (std::vector<std::string>{"began 4,4", "cancelled 4,4", "background"}));
}

TEST(ShellEventsTest, ResizeExposeKeysAndClosing) {
  SDL_Event closed{};
  closed.type = SDL_QUIT;
  auto held = [](SDL_Keycode code) {
    SDL_Event e = key(code);
    e.key.repeat = 1;  // a key held down acts once
    return e;
  };
  // Ten events give six calls: the plain letter key and the three repeats are dropped. F12 maps to
  // the screenshot, F11 to full screen, Escape to back, and SDL_QUIT to quit.
  EXPECT_EQ(play({window(SDL_WINDOWEVENT_SIZE_CHANGED), window(SDL_WINDOWEVENT_EXPOSED), key(SDLK_a), key(SDLK_F12),
                  held(SDLK_F12), key(SDLK_F11), held(SDLK_F11), key(SDLK_ESCAPE), held(SDLK_ESCAPE), closed}),
            (std::vector<std::string>{"resized", "exposed", "screenshot", "full screen", "back", "quit"}));
}

}  // namespace
}  // namespace pelmora::desktop
