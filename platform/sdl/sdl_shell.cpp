#include "platform/sdl/sdl_shell.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/files/file_service.h"
#include "engine/files/whole_write.h"
#include "engine/render/capture.h"
#include "engine/render/particle_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/text_raster.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/keys.h"
#include "platform/sdl/full_screen.h"
#include "platform/sdl/script.h"
#include "platform/sdl/shell_events.h"
#include "platform/sdl/tree_dump.h"
#include "text/log.h"

namespace pelmora::shell {

namespace {

using engine::Director;
using engine::Vec2;

// One finger at a time: the engine sees every touch, mouse or screen, as this one.
constexpr int kFinger = 0;

int fail(const std::string& message) {
  logLine("pelmora", message);
  return 1;
}

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

double secondsSince(Uint64 start) {
  return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

// The window, its renderer and the SDL video subsystem, released in order.
struct Window {
  SDL_Window* window = nullptr;
  ~Window() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// What the program draws into: a window, or a frame in memory when headless.
struct Surface {
  std::unique_ptr<Window> window;
  std::unique_ptr<engine::SdlRenderer> renderer;

  void install() {
    engine::TextureCache::shared().setRenderer(renderer.get());
    Director::shared().setRenderer(renderer.get());
  }

  // The director's frame follows the output whenever its size changed
  // (some window systems resize without saying so).
  void applyFrame() const {
    const engine::Size pixels = renderer->outputPixels();
    if (!(Director::shared().getFrameSize() == pixels)) Director::shared().setFrameSize(pixels.width, pixels.height);
  }

  bool resize(int width, int height, std::string& error) {
    if (!window) {
      // A memory frame has its size for life: a new one takes over.
      std::unique_ptr<engine::SdlRenderer> next = engine::SdlRenderer::createHeadless(width, height);
      if (!next) {
        error = std::string("cannot make a frame of that size: ") + SDL_GetError();
        return false;
      }
      std::swap(renderer, next);
      install();  // before the old frame goes, with the textures it made
      next.reset();
    } else {
      SDL_SetWindowSize(window->window, width, height);
      const Uint64 asked = SDL_GetPerformanceCounter();
      while (!(renderer->outputPixels() == engine::Size(float(width), float(height))) && secondsSince(asked) < 2) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Delay(5);
      }
      const engine::Size got = renderer->outputPixels();
      if (!(got == engine::Size(float(width), float(height)))) {
        error = "the window stayed at " + std::to_string(int(got.width)) + "x" + std::to_string(int(got.height));
        applyFrame();
        return false;
      }
    }
    applyFrame();
    return true;
  }

  // Window coordinates (which may differ from pixels on high-density screens) and world points.
  engine::Size windowSize() const {
    int w = 1, h = 1;
    if (window) SDL_GetWindowSize(window->window, &w, &h);
    return window ? engine::Size(float(w), float(h)) : renderer->outputPixels();
  }
  Vec2 toWorld(float x, float y) const {
    const engine::Size win = windowSize(), pixels = renderer->outputPixels();
    return Director::shared().pixelToWorld({x * pixels.width / win.width, y * pixels.height / win.height});
  }
  // Where a click on this world point lands: the window position of the pixel that shows it.
  void toWindow(Vec2 world, int& x, int& y) const {
    const engine::Size win = windowSize(), pixels = renderer->outputPixels();
    const Vec2 pixel = Director::shared().getWorldToPixels().apply(world);
    x = int(std::floor(pixel.x * win.width / pixels.width));
    y = int(std::floor(pixel.y * win.height / pixels.height));
  }
};

#ifndef __ANDROID__
// Why a window cannot open here, or "". With no display and no video driver
// named, SDL would fall back to one that draws nowhere, and the program would
// run unseen until killed.
std::string missingDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(name); value && *value) return "";
  return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start the game from a desktop session, "
         "or run it headless: --headless --script FILE (see tests/game/play_level0.script), or in a virtual "
         "display: xvfb-run -a pelmora";
}
#endif

// Escape or the phone's Back: the application's, else the end of the program.
void pressBackOf(const AppHooks& app) {
  if (app.back) return app.back();
  Director::shared().end();
}

// Window events acted out on the director and the audio engine.
class WindowTarget : public ShellTarget {
 public:
  WindowTarget(Surface& surface, const AppHooks& app) : surface_(surface), app_(app) {}
  bool restored = false;

  void touch(TouchPhase phase, float x, float y) override {
    engine::TouchDispatcher& touches = Director::shared().touchDispatcher();
    const Vec2 world = surface_.toWorld(x, y);
    switch (phase) {
      case TouchPhase::Began: touches.touchBegan(kFinger, world); break;
      case TouchPhase::Moved: touches.touchMoved(kFinger, world); break;
      case TouchPhase::Ended: touches.touchEnded(kFinger, world); break;
      case TouchPhase::Cancelled: touches.touchCancelled(kFinger, world); break;
    }
  }
  void background() override {
    if (app_.enteredBackground) app_.enteredBackground();
  }
  void foreground() override {
    if (app_.enteredForeground) app_.enteredForeground();
    restored = true;
  }
  void windowSize(int& width, int& height) override {
    const engine::Size size = surface_.windowSize();
    width = int(size.width), height = int(size.height);
  }
  void resized() override { surface_.applyFrame(); }
  void exposed() override { Director::shared().requestRedraw(); }
  void deviceReset() override {
    surface_.renderer->deviceReset();
    engine::TextureCache::shared().uploadAll();
    Director::shared().requestRedraw();
  }
  // Images nothing shows are decoded again when next asked for.
  void lowMemory() override { engine::TextureCache::shared().removeUnused(); }
  void screenshot() override {
    engine::captureScreen("screenshot.png", [](bool written, const std::string&) {  // into the writable folder
      if (written) logLine("shell", "screenshot.png written to " + engine::FileService::shared().writablePath());
    });
    Director::shared().requestRedraw();
  }
  void toggleFullScreen() override {
    fullScreen_.toggle(surface_.window->window);
    surface_.applyFrame();
  }
  void back() override { pressBackOf(app_); }
  void key(engine::Key key) override { engine::pressKey(key); }
  void quit() override { Director::shared().end(); }

 private:
  Surface& surface_;
  const AppHooks& app_;
  FullScreen fullScreen_;
};

// The script's view of the running program.
class ScriptedProgram : public ScriptHost {
 public:
  ScriptedProgram(Surface& surface, const AppHooks& app) : surface_(surface), app_(app), target_(surface, app) {}

  bool frame(float dt) override {
    if (surface_.window) {
      // Keep the window answering its system; the script is the only input.
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    surface_.applyFrame();
    Director::shared().mainLoop(dt);
    return !Director::shared().hasEnded();
  }
  void touchBegan(Vec2 world) override { Director::shared().touchDispatcher().touchBegan(kFinger, clicked(world)); }
  void touchMoved(Vec2 world) override { Director::shared().touchDispatcher().touchMoved(kFinger, clicked(world)); }
  void touchEnded(Vec2 world) override { Director::shared().touchDispatcher().touchEnded(kFinger, clicked(world)); }
  void key(engine::Key key) override { engine::pressKey(key); }
  void back() override { pressBackOf(app_); }

  bool screenshot(const std::string& file, std::string& error) override {
    // The frame is finished again with no time passing, and written as it ends.
    std::error_code ec;
    const std::string path = std::filesystem::absolute(file, ec).string();
    bool done = false, written = false;
    engine::captureScreen(path, [&](bool ok, const std::string& why) {
      done = true;
      written = ok;
      error = why;
    });
    Director::shared().mainLoop(0);
    if (!done) error = "no frame was drawn for " + path;
    return done && written;
  }

  bool dump(const std::string& file, std::string& error) override {
    const Director& director = Director::shared();
    const engine::Scene* scene = director.getRunningScene();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    const std::string text = frameLine(director.getFrameSize(), director.getWinSize(),
                                       {origin.x, origin.y, visible.width, visible.height}) +
                             (scene ? dumpTree(*scene) : std::string());
    const engine::WriteResult written = engine::writeWholeFile(file, text);
    error = written.error;
    return written.ok;
  }

  bool resize(int width, int height, std::string& error) override { return surface_.resize(width, height, error); }

  bool state(const std::string& file, std::string& error) override {
    const Director& director = Director::shared();
    const engine::FileService& files = engine::FileService::shared();
    auto yes = [](bool b) { return b ? "yes\n" : "no\n"; };
    std::string text = "frames run " + std::to_string(director.getFrameCount()) + "\nframes drawn " +
                       std::to_string(director.getDrawnFrameCount()) + "\nframes go on " +
                       yes(director.isAnimating()) + "music plays " +
                       yes(engine::AudioEngine::shared().isBackgroundMusicPlaying()) + "textures " +
                       std::to_string(engine::TextureCache::shared().count()) + "\narchives " +
                       std::to_string(files.archiveCount()) + "\n";
    for (const std::string& path : files.searchPaths()) text += "search path " + path + "\n";
    const engine::WriteResult written = engine::writeWholeFile(file, text);
    error = written.error;
    return written.ok;
  }

  // As the system sends it: through the events' meaning that the window loop uses.
  bool event(SystemEvent event, std::string&) override {
    for (const SDL_Event& e : sdlEventsOf(event)) events_.handle(e, target_);
    return true;
  }

 private:
  static std::vector<SDL_Event> sdlEventsOf(SystemEvent event) {
    auto typed = [](Uint32 type) {
      SDL_Event e{};
      e.type = type;
      return e;
    };
    switch (event) {
      case SystemEvent::Background: return {typed(SDL_APP_WILLENTERBACKGROUND), typed(SDL_APP_DIDENTERBACKGROUND)};
      case SystemEvent::Foreground: return {typed(SDL_APP_WILLENTERFOREGROUND), typed(SDL_APP_DIDENTERFOREGROUND)};
      case SystemEvent::RenderReset: return {typed(SDL_RENDER_DEVICE_RESET)};
      case SystemEvent::LowMemory: return {typed(SDL_APP_LOWMEMORY)};
      case SystemEvent::Back: {
        SDL_Event down = typed(SDL_KEYDOWN), up = typed(SDL_KEYUP);
        down.key.keysym.sym = up.key.keysym.sym = SDLK_AC_BACK;
        return {down, up};
      }
    }
    return {};
  }

  // In a window a touch goes where a click on that point would: through
  // window coordinates, as the mouse's do.
  Vec2 clicked(Vec2 world) const {
    if (!surface_.window) return world;
    int x = 0, y = 0;
    surface_.toWindow(world, x, y);
    return surface_.toWorld(float(x), float(y));
  }

  Surface& surface_;
  const AppHooks& app_;
  WindowTarget target_;
  ShellEvents events_;
};

// Handles events until the next frame is due: one animation interval after
// the start of this one at the soonest, and while nothing on screen changes
// by itself, not before an event comes or the next timed change is due.
void waitForNextFrame(Uint64 frameStart, ShellEvents& events, WindowTarget& target) {
  Director& director = Director::shared();
  const double interval = director.getAnimationInterval();
  const double idle = director.idleTime();
  bool input = false;
  while (!director.hasEnded()) {
    const double due = input || idle <= interval ? interval : idle;
    const double left = due - secondsSince(frameStart);
    if (left <= 0) return;
    SDL_Event e;
    // A wait for ever, or for the due time (an hour at most, so it fits the call).
    const bool got = std::isinf(left) ? SDL_WaitEvent(&e) != 0
                                      : SDL_WaitEventTimeout(&e, int(std::ceil(std::min(left, 3600.0) * 1000))) != 0;
    if (!got) continue;
    do {
      events.handle(e, target);
    } while (SDL_PollEvent(&e));
    input = true;
  }
}

// Real time in a window until the director ends.
void runWindowLoop(Surface& surface, const AppHooks& app) {
  Director& director = Director::shared();
  ShellEvents events;
  WindowTarget target(surface, app);
  Uint64 last = SDL_GetPerformanceCounter();
  for (SDL_Event e; SDL_PollEvent(&e);) events.handle(e, target);
  while (!director.hasEnded()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (target.restored) {
      target.restored = false;
      last = now;  // the time away is not game time
    }
    surface.applyFrame();
    director.mainLoop(float(double(now - last) / double(SDL_GetPerformanceFrequency())));
    last = now;
    waitForNextFrame(now, events, target);
  }
}

// Headless without a script: real time in memory until the director ends,
// sleeping while nothing changes.
void runHeadlessLoop() {
  Director& director = Director::shared();
  Uint64 last = SDL_GetPerformanceCounter();
  while (!director.hasEnded()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    director.mainLoop(float(double(now - last) / double(SDL_GetPerformanceFrequency())));
    last = now;
    const double due = std::clamp(director.idleTime(), director.getAnimationInterval(), 1.0);
    const double left = due - secondsSince(now);
    if (left > 0) SDL_Delay(Uint32(std::ceil(left * 1000)));
  }
}

}  // namespace

int runShell(const Options& o, const ShellPlace& place, const AppHooks& app) {
  // The script is read and checked before anything starts.
  std::vector<ScriptCommand> script;
  if (!o.script.empty()) {
    std::string error;
    if (!loadScript(o.script, script, error)) return fail(error);
    const float shortest = o.frameTimeMax > 0 ? o.frameTimeMin : kScriptFrame;
    if (!checkFrameCount(script, shortest, error)) return fail(o.script + ": " + error);
  }

  const std::string dataDir = withSlash(place.dataDir);
  std::error_code ec;
  if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
  if (ec) return fail("cannot make the data folder " + dataDir + ": " + ec.message());

  engine::FileService& files = engine::FileService::shared();
  files.setResourceRoot(place.resourceRoot);
  if (!dataDir.empty()) files.setWritablePath(dataDir);

  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");  // so leaving the window while held is seen
  // The phone's Back key comes as a key (SDLK_AC_BACK) instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  Surface surface;
  int width = o.width, height = o.height;
  if (o.headless) {
    if (width == 0) fitDefaultFrame(0, 0, width, height);
    surface.renderer = engine::SdlRenderer::createHeadless(width, height);
    engine::AudioEngine::shared().useSilentBackend();
  } else {
#ifndef __ANDROID__
    if (const std::string why = missingDisplay(); !why.empty()) return fail(why);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start the video: ") + SDL_GetError());
    surface.window = std::make_unique<Window>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (width == 0 && place.fullScreen) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;  // the display's own size
      fitDefaultFrame(0, 0, width, height);
    } else if (width == 0) {
      SDL_Rect usable{0, 0, 0, 0};
      SDL_GetDisplayUsableBounds(0, &usable);
      fitDefaultFrame(usable.w, usable.h, width, height);
    }
    surface.window->window =
        SDL_CreateWindow("Pelmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!surface.window->window) return fail(std::string("cannot open the window: ") + SDL_GetError());
    surface.renderer = engine::SdlRenderer::createForWindow(SDL_CreateRenderer(surface.window->window, -1, 0));
  }
  if (!surface.renderer) return fail(std::string("cannot make the renderer: ") + SDL_GetError());

  Director& director = Director::shared();
  surface.install();
  surface.applyFrame();
  // One design point a pixel until the application sets its own design size.
  const engine::Size frame = director.getFrameSize();
  director.setDesignResolutionSize(frame.width, frame.height);
  director.setAnimationInterval(1.0 / 60);
  director.setDrawEveryFrame(o.drawEveryFrame);
  // A scripted run repeats itself, bursts included; a player's does not.
  engine::ParticleSystem::seedAll(o.script.empty() ? std::nullopt : std::optional<uint32_t>(o.seed));
  if (!app.launched || !app.launched()) return fail("the application did not start");

  int status = 0;
  if (!o.script.empty()) {
    ScriptedProgram program(surface, app);
    FrameTimes frames = o.frameTimeMax > 0 ? FrameTimes(o.frameTimeMin, o.frameTimeMax, o.seed) : FrameTimes();
    std::string error;
    const unsigned ranBefore = director.getFrameCount(), drawnBefore = director.getDrawnFrameCount();
    if (!runScript(script, program, frames, error)) status = fail(o.script + ": " + error);
    std::printf("pelmora: %u frames run, %u drawn\n", director.getFrameCount() - ranBefore,
                director.getDrawnFrameCount() - drawnBefore);
    // A capture the game asked for itself (its share picture) counts too.
    if (status == 0 && engine::failedCaptures() > 0) status = fail(o.script + ": a screen capture was not written");
  } else if (surface.window) {
    runWindowLoop(surface, app);
  } else {
    runHeadlessLoop();
  }

  if (app.ending) app.ending();
  // Scenes and textures go before the renderer that drew them. The process
  // may run the program again (the phone's activity made anew): the engine
  // is left as a new process finds it, with no archive or search path of
  // this run's, no image, and the audio closed.
  director.reset();
  director.setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
  engine::TextureCache::shared().removeAll();
  engine::closeAllFonts();
  engine::AudioEngine::shared().end();
  files.reset();
  surface.renderer.reset();
  return status;
}

}  // namespace pelmora::shell
