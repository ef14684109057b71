/*
 * Replays hand-built SDL events through ShellEvents and compares the calls that reach its target,
 * logged as text in the order they came. The small builders each zero an SDL_Event and fill in
 * just the fields a test needs; play feeds a list of them to one ShellEvents. State such as a held
 * touch or being in the background therefore carries from event to event within one play call, and
 * never from one call to the next. Since whole logs are compared, an event that should be ignored
 * is tested by its absence.
 */
#include "platform/sdl/shell_events.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace pelmora::shell {
namespace {

// Each callback adds one string to seen, except windowSize, which answers with a fixed size and
// leaves no entry.
class Recorder : public ShellTarget {
 public:
  std::vector<std::string> seen;
  void touch(TouchPhase phase, float x, float y) override {
    // Indexed by the phase's numeric value, so the order must match TouchPhase; a reordered enum
    // would mislabel entries, and a fifth phase would read past the end.
    static const char* names[] = {"began", "moved", "ended", "cancelled"};
    // The casts cut fractions towards zero, so expected strings hold whole numbers only.
    seen.push_back(std::string(names[int(phase)]) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
  }
  // The sides differ so that swapped axes show: a finger at 0.5, 0.5 must log 100,50 and not
  // 50,100.
  void windowSize(int& width, int& height) override { width = 200, height = 100; }
  void deviceReset() override { seen.push_back("device reset"); }
  void lowMemory() override { seen.push_back("low memory"); }
  void background() override { seen.push_back("background"); }
  void foreground() override { seen.push_back("foreground"); }
  void resized() override { seen.push_back("resized"); }
  void exposed() override { seen.push_back("exposed"); }
  void screenshot() override { seen.push_back("screenshot"); }
  void toggleFullScreen() override { seen.push_back("full screen"); }
  void back() override { seen.push_back("back"); }
  void quit() override { seen.push_back("quit"); }
  void key(engine::Key k) override {
    // Same rule as the touch names: the position here is the value of engine::Key, so both lists
    // must change together.
    static const char* names[] = {"tab", "shift+tab", "left", "right", "up", "down", "enter", "backspace", "u", "r", "h"};
    seen.push_back(std::string("key ") + names[int(k)]);
  }
};

// The parameter which goes into the button field. The event's own which field, naming the mouse,
// stays 0 here until fromTouch overwrites it.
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
// A finger at a fraction of the 200 × 100 window; `touch` SDL_MOUSE_TOUCHID for SDL's copy of a mouse event.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}
SDL_Event app(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
// SDL's copy of a finger as a mouse event.
SDL_Event fromTouch(SDL_Event e) {
  // The event came by value, so the caller's one is unchanged. The id is written through the
  // button member, which suits the button events passed here.
  e.button.which = SDL_TOUCH_MOUSEID;
  return e;
}
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// ShellEvents and the recorder are made afresh for each call, so a list must contain the whole
// story, including the press before a release.
std::vector<std::string> play(const std::vector<SDL_Event>& events) {
  ShellEvents shell;
  Recorder r;
  for (const SDL_Event& e : events) shell.handle(e, r);
  return r.seen;
}

TEST(ShellEventsTest, TheLeftButtonIsOneFinger) {
  // Motion counts only between press and release, so 1,1 and 40,40 leave nothing. The end takes
  // the release event's own position, 15,31, not the last motion's 14,30.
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
    // A window event carries no pointer position, so the cancel repeats the last one known, 2,3.
    // After it no touch is held, and the later motion, release and second leave add nothing.
    EXPECT_EQ(play({button(SDL_MOUSEBUTTONDOWN, 10, 10), motion(2, 3), window(leave), motion(50, 50),
                    button(SDL_MOUSEBUTTONUP, 60, 60), window(leave)}),
              (std::vector<std::string>{"began 10,10", "moved 2,3", "cancelled 2,3"}));
  }
}

TEST(ShellEventsTest, MinimisingIsTheBackgroundAndRestoringTheForeground) {
  EXPECT_EQ(play({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)}),
            (std::vector<std::string>{"background", "foreground"}));
  // The held touch must be cancelled before the background is reported. With no motion in between,
  // the cancel falls on the press position, 4,4.
  EXPECT_EQ(play({button(SDL_MOUSEBUTTONDOWN, 4, 4), window(SDL_WINDOWEVENT_MINIMIZED)}),
            (std::vector<std::string>{"began 4,4", "cancelled 4,4", "background"}));
}

TEST(ShellEventsTest, TheFirstFingerOnTheScreenIsTheOnlyOne) {
  // Finger 7 goes down first and owns the touch until it lifts, so finger 8 and the mouse copies
  // are dropped. Its positions are fractions of 200 by 100: 0.25, 0.75 gives 50,75 and 0.3, 0.8
  // gives 60,80. Its motion after lifting starts nothing.
  EXPECT_EQ(play({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), fromTouch(button(SDL_MOUSEBUTTONDOWN, 100, 50)),
                  finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
                  finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f), finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
                  finger(SDL_FINGERUP, 7, 0.3f, 0.8f), fromTouch(button(SDL_MOUSEBUTTONUP, 60, 80)),
                  finger(SDL_FINGERMOTION, 7, 0.9f, 0.9f)}),
            (std::vector<std::string>{"began 100,50", "moved 50,75", "ended 60,80"}));
  // Once it lifts, the next finger touches; the mouse does nothing while a finger is down.
  EXPECT_EQ(play({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), button(SDL_MOUSEBUTTONDOWN, 3, 3), motion(4, 4),
                  button(SDL_MOUSEBUTTONUP, 5, 5), finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
                  finger(SDL_FINGERDOWN, 2, 0.0f, 1.0f), finger(SDL_FINGERUP, 2, 0.0f, 1.0f)}),
            (std::vector<std::string>{"began 100,50", "ended 100,50", "began 0,100", "ended 0,100"}));
  // SDL's copies of mouse events as fingers are not a second input.
  EXPECT_EQ(play({button(SDL_MOUSEBUTTONDOWN, 9, 9), finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                  finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), button(SDL_MOUSEBUTTONUP, 9, 9)}),
            (std::vector<std::string>{"began 9,9", "ended 9,9"}));
}

TEST(ShellEventsTest, ThePhonesAppEventsAreTheBackgroundAndTheForegroundOnce) {
  // Going to the background cancels the held finger, so its later lift is silent. The minimise
  // arrives when already in the background and the two restores when already in the foreground, so
  // none of them is reported again.
  EXPECT_EQ(play({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), app(SDL_APP_WILLENTERBACKGROUND),
                  finger(SDL_FINGERUP, 3, 0.5f, 0.5f), window(SDL_WINDOWEVENT_MINIMIZED),
                  app(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_RESTORED)}),
            (std::vector<std::string>{"began 100,50", "cancelled 100,50", "background", "foreground"}));
  // Restoring a window that was never minimised (un-maximising) is no return from the background.
  EXPECT_EQ(play({window(SDL_WINDOWEVENT_RESTORED)}), std::vector<std::string>{});
}

TEST(ShellEventsTest, BackALostDeviceLowMemoryAndTheSystemEndingTheApp) {
  // The system ending the app reaches the target as the same quit call that closing the window
  // gives.
  EXPECT_EQ(play({key(SDLK_AC_BACK), app(SDL_RENDER_DEVICE_RESET), app(SDL_APP_LOWMEMORY), app(SDL_APP_TERMINATING)}),
            (std::vector<std::string>{"back", "device reset", "low memory", "quit"}));
}

TEST(ShellEventsTest, ResizeExposeKeysAndClosing) {
  SDL_Event closed{};
  closed.type = SDL_QUIT;
  auto held = [](SDL_Keycode code) {
    SDL_Event e = key(code);
    e.key.repeat = 1;  // a key held down acts once
    return e;
  };
  // Ten events give six entries: the three repeats and the unmapped letter a are dropped. Escape
  // reports back, just as the phone's back key does.
  EXPECT_EQ(play({window(SDL_WINDOWEVENT_SIZE_CHANGED), window(SDL_WINDOWEVENT_EXPOSED), key(SDLK_a), key(SDLK_F12),
                  held(SDLK_F12), key(SDLK_F11), held(SDLK_F11), key(SDLK_ESCAPE), held(SDLK_ESCAPE), closed}),
            (std::vector<std::string>{"resized", "exposed", "screenshot", "full screen", "back", "quit"}));
}

TEST(ShellEventsTest, TheGamesKeysOncePerPressAndNotUnderTheDesktopsShortcuts) {
  SDL_Event heldRight = key(SDLK_RIGHT);
  heldRight.key.repeat = 1;
  SDL_Event released = key(SDLK_TAB);
  // Only the type changes, so this is a release of the tab key that must not count as a second
  // press.
  released.type = SDL_KEYUP;
  // Fourteen events give twelve entries, the repeat and the release being dropped. Return and the
  // keypad's enter give the same key, and caps lock does not stop r, unlike the modifiers tried
  // below.
  EXPECT_EQ(play({key(SDLK_TAB), key(SDLK_TAB, KMOD_LSHIFT), key(SDLK_LEFT), key(SDLK_RIGHT), heldRight, key(SDLK_UP),
                  key(SDLK_DOWN), key(SDLK_RETURN), key(SDLK_KP_ENTER), key(SDLK_BACKSPACE), key(SDLK_u),
                  key(SDLK_r, KMOD_CAPS), key(SDLK_h), released}),
            (std::vector<std::string>{"key tab", "key shift+tab", "key left", "key right", "key up", "key down",
                                      "key enter", "key enter", "key backspace", "key u", "key r", "key h"}));
  // Control, alt and the GUI key each keep a mapped key from the game; x is mapped to nothing even
  // without a modifier.
  EXPECT_EQ(play({key(SDLK_r, KMOD_LCTRL), key(SDLK_TAB, KMOD_LALT), key(SDLK_h, KMOD_RGUI), key(SDLK_x)}),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace pelmora::shell
