#include "platform/sdl/sdl_shell.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/files/file_service.h"
#include "engine/log.h"
#include "engine/render/capture.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/text_raster.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "platform/sdl/options.h"
#include "platform/sdl/script.h"
#include "platform/sdl/shell_events.h"
#include "platform/sdl/tree_dump.h"
#include "text/file_source.h"

namespace pelmora::shell {

namespace {

using engine::Director;
using engine::Vec2;

// One finger at a time: the engine sees every touch, mouse or screen, as this one.
constexpr int kFinger = 0;

int fail(const std::string& message) {
  std::fprintf(stderr, "pelmora: %s\n", message.c_str());
  return 1;
}

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The script's view of the running program.
class ScriptedProgram : public ScriptHost {
 public:
  explicit ScriptedProgram(bool window) : window_(window) {}

  bool frame(float dt) override {
    if (window_) {
      // Keep the window answering its system; the script is the only input.
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    Director::shared().mainLoop(dt);
    return !Director::shared().hasEnded();
  }
  void touchBegan(Vec2 world) override { Director::shared().touchDispatcher().touchBegan(kFinger, world); }
  void touchMoved(Vec2 world) override { Director::shared().touchDispatcher().touchMoved(kFinger, world); }
  void touchEnded(Vec2 world) override { Director::shared().touchDispatcher().touchEnded(kFinger, world); }

  bool screenshot(const std::string& file, std::string& error) override {
    // The frame is drawn again with no time passing, and written as it ends.
    std::error_code ec;
    const std::string path = std::filesystem::absolute(file, ec).string();
    std::filesystem::remove(path, ec);
    engine::captureScreen(path);
    Director::shared().mainLoop(0);
    if (!std::filesystem::exists(path)) {
      error = "cannot write " + file;
      return false;
    }
    return true;
  }

  bool dump(const std::string& file, std::string& error) override {
    engine::Scene* scene = Director::shared().getRunningScene();
    std::ofstream out(file, std::ios::binary);
    if (out) out << (scene ? dumpTree(*scene) : std::string());
    if (!out) {
      error = "cannot write " + file;
      return false;
    }
    return true;
  }

 private:
  bool window_;
};

// The window, its renderer and the SDL video subsystem, released in order.
struct Window {
  SDL_Window* window = nullptr;
  ~Window() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void applyFrame(engine::Renderer& renderer) {
  const engine::Size pixels = renderer.outputPixels();
  Director::shared().setFrameSize(pixels.width, pixels.height);
}

// Window coordinates (which may differ from pixels on high-density screens) to world points.
Vec2 toWorld(SDL_Window* window, engine::Renderer& renderer, float x, float y) {
  int w = 1, h = 1;
  SDL_GetWindowSize(window, &w, &h);
  const engine::Size pixels = renderer.outputPixels();
  return Director::shared().pixelToWorld({x * pixels.width / float(w), y * pixels.height / float(h)});
}

// Window events acted out on the director and the audio engine.
class WindowTarget : public ShellTarget {
 public:
  WindowTarget(SDL_Window* window, engine::SdlRenderer& renderer, const AppHooks& app)
      : window_(window), renderer_(renderer), app_(app) {}
  bool restored = false;

  void touch(TouchPhase phase, float x, float y) override {
    engine::TouchDispatcher& touches = Director::shared().touchDispatcher();
    const Vec2 world = toWorld(window_, renderer_, x, y);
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
  void windowSize(int& width, int& height) override { SDL_GetWindowSize(window_, &width, &height); }
  void resized() override { applyFrame(renderer_); }
  void deviceReset() override {
    renderer_.deviceReset();
    engine::TextureCache::shared().uploadAll();
  }
  void screenshot() override {
    engine::captureScreen("screenshot.png");  // into the writable folder
    engine::log("shell", "screenshot.png written to " + engine::FileService::shared().writablePath());
  }
  void toggleFullScreen() override {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    applyFrame(renderer_);
  }
  void back() override {
    if (app_.back) return app_.back();
    quit();
  }
  void quit() override { Director::shared().end(); }

 private:
  SDL_Window* window_;
  engine::SdlRenderer& renderer_;
  const AppHooks& app_;
};

// Real time: events, one frame per animation interval, until the director ends.
void runWindowLoop(SDL_Window* window, engine::SdlRenderer& renderer, const AppHooks& app) {
  Director& director = Director::shared();
  ShellEvents events;
  WindowTarget target(window, renderer, app);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks = double(SDL_GetPerformanceFrequency());
  while (!director.hasEnded()) {
    for (SDL_Event e; SDL_PollEvent(&e);) events.handle(e, target);
    if (target.restored) {
      target.restored = false;
      last = SDL_GetPerformanceCounter();  // the time away is not game time
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    director.mainLoop(float(double(now - last) / ticks));
    last = now;
    // Sleep for what is left of the interval.
    const double spent = double(SDL_GetPerformanceCounter() - now) / ticks;
    const double left = director.getAnimationInterval() - spent;
    if (left > 0.001) SDL_Delay(Uint32(left * 1000));
  }
}

// Headless without a script: real time in memory until the director ends.
void runHeadlessLoop() {
  Director& director = Director::shared();
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks = double(SDL_GetPerformanceFrequency());
  while (!director.hasEnded()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    director.mainLoop(float(double(now - last) / ticks));
    last = now;
    SDL_Delay(Uint32(director.getAnimationInterval() * 1000));
  }
}

}  // namespace

void AppHooks::stopAnimationAndMusic() {
  Director::shared().stopAnimation();
  engine::AudioEngine::shared().pauseBackgroundMusic();
}

void AppHooks::startAnimationAndMusic() {
  Director::shared().startAnimation();
  engine::AudioEngine::shared().resumeBackgroundMusic();
}

int runShell(const ShellConfig& c, const AppHooks& app) {
  // The script is read and checked before anything starts.
  std::vector<ScriptCommand> script;
  if (!c.script.empty()) {
    const std::optional<std::string> text = readWholeFile(c.script);
    std::string error;
    if (!text) return fail("cannot read the script " + c.script);
    if (!parseScript(*text, script, error)) return fail(c.script + ": " + error);
  }

  const std::string dataDir = withSlash(c.dataDir);
  std::error_code ec;
  if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
  if (ec) return fail("cannot make the data folder " + dataDir + ": " + ec.message());

  engine::FileService& files = engine::FileService::shared();
  files.setResourceRoot(c.resourceRoot);
  if (!dataDir.empty()) files.setWritablePath(dataDir);

  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");  // so leaving the window while held is seen
  // The phone's Back key comes as a key (SDLK_AC_BACK) instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  std::unique_ptr<Window> window;
  std::unique_ptr<engine::SdlRenderer> renderer;
  int width = c.width, height = c.height;
  if (c.headless) {
    if (width == 0) fitDefaultFrame(0, 0, width, height);
    renderer = engine::SdlRenderer::createHeadless(width, height);
    engine::AudioEngine::shared().useSilentBackend();
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start the video: ") + SDL_GetError());
    window = std::make_unique<Window>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (width == 0 && c.fullScreen) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;  // the display's own size
      fitDefaultFrame(0, 0, width, height);
    } else if (width == 0) {
      SDL_Rect usable{0, 0, 0, 0};
      SDL_GetDisplayUsableBounds(0, &usable);
      fitDefaultFrame(usable.w, usable.h, width, height);
    }
    window->window = SDL_CreateWindow("Pelmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->window) return fail(std::string("cannot open the window: ") + SDL_GetError());
    renderer = engine::SdlRenderer::createForWindow(SDL_CreateRenderer(window->window, -1, 0));
  }
  if (!renderer) return fail(std::string("cannot make the renderer: ") + SDL_GetError());

  Director& director = Director::shared();
  engine::TextureCache::shared().setRenderer(renderer.get());
  director.setRenderer(renderer.get());
  applyFrame(*renderer);
  // One design point a pixel until the application sets its own design size.
  const engine::Size frame = director.getFrameSize();
  director.setDesignResolutionSize(frame.width, frame.height);
  director.setAnimationInterval(1.0 / 60);
  if (!app.launched || !app.launched()) return fail("the application did not start");

  int status = 0;
  if (!c.script.empty()) {
    ScriptedProgram program(window != nullptr);
    std::string error;
    if (!runScript(script, program, error)) status = fail(c.script + ": " + error);
  } else if (window) {
    runWindowLoop(window->window, *renderer, app);
  } else {
    runHeadlessLoop();
  }

  // Scenes and textures go before the renderer that drew them.
  director.reset();
  director.setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
  engine::closeAllFonts();
  renderer.reset();
  return status;
}

}  // namespace pelmora::shell
