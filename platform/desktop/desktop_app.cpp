/*
 * Sets the program up, runs it and takes it down again. runDesktop loads the script, settles the
 * folders, makes a renderer for a window or for memory, hands it to the shared director and
 * texture cache, and only then launches the application. One of three loops then drives
 * Director::mainLoop: the script's, the window's in real time, or the headless one. Each watches
 * the director's ended flag, which is how a quit gets out. Teardown goes from the scenes down to
 * the window, because the upper parts use the lower ones.
 */
#include "platform/desktop/desktop_app.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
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
#include "platform/desktop/script.h"
#include "platform/desktop/shell_events.h"
#include "platform/desktop/tree_dump.h"

namespace pelmora::desktop {

namespace {

using engine::Director;
using engine::Vec2;

// One fixed finger number ties the start, moves and end of a press together, for the mouse and the
// script alike.
constexpr int kMouseFinger = 0;

// Returns the exit status, so a caller can report and leave in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "pelmora: %s\n", message.c_str());
  return 1;
}

std::string withSlash(std::string folder) {
  // An empty name stays empty. A slash would turn "no folder" into the root of the file system.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// --resources, else $PELMORA_RESOURCES, else resources/ beside the bin/ folder
// that holds the program (the build tree's layout).
std::string resourceRoot(const Options& o) {
  if (!o.resourceDir.empty()) return withSlash(o.resourceDir);
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("PELMORA_RESOURCES"); env && *env) return withSlash(env);
  std::string root;
  if (char* base = SDL_GetBasePath()) {
    // SDL's base path ends in a separator, so "/x/bin/" becomes "/x/bin/../resources/". SDL
    // allocates the string and SDL_free must release it. If SDL returns null, the root stays
    // empty.
    root = std::string(base) + "../resources/";
    SDL_free(base);
  }
  return root;
}

// The script's view of the running program.
class ScriptedProgram : public ScriptHost {
 public:
  explicit ScriptedProgram(bool window) : window_(window) {}

  bool frame(float dt) override {
    if (window_) {
      // Keep the window answering its system; the script is the only input.
      SDL_PumpEvents();
      // Nothing polls the queue in this mode, so it is emptied each frame instead of filling up.
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    Director::shared().mainLoop(dt);
    return !Director::shared().hasEnded();
  }
  void touchBegan(Vec2 world) override { Director::shared().touchDispatcher().touchBegan(kMouseFinger, world); }
  void touchMoved(Vec2 world) override { Director::shared().touchDispatcher().touchMoved(kMouseFinger, world); }
  void touchEnded(Vec2 world) override { Director::shared().touchDispatcher().touchEnded(kMouseFinger, world); }

  bool screenshot(const std::string& file, std::string& error) override {
    // The frame is drawn again with no time passing, and written as it ends.
    std::error_code ec;
    // A relative name given to captureScreen lands in the writable folder, so the path is made
    // absolute against the working directory first.
    const std::string path = std::filesystem::absolute(file, ec).string();
    // An earlier file of the same name would make the existence check below succeed even if
    // nothing had been written.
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
    // With no running scene the file is still made, but empty.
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
Vec2 toWorld(SDL_Window* window, engine::Renderer& renderer, int x, int y) {
  // Starting at 1 keeps the divisions below defined if SDL leaves the sizes untouched. For a
  // window 800 wide with 1600 pixels of output, x = 200 becomes pixel 400.
  int w = 1, h = 1;
  SDL_GetWindowSize(window, &w, &h);
  const engine::Size pixels = renderer.outputPixels();
  return Director::shared().pixelToWorld({x * pixels.width / float(w), y * pixels.height / float(h)});
}

// Window events acted out on the director and the audio engine.
class WindowTarget : public ShellTarget {
 public:
  WindowTarget(SDL_Window* window, engine::Renderer& renderer, const AppHooks& app)
      : window_(window), renderer_(renderer), app_(app) {}
  // Set by foreground() and cleared by runWindowLoop, which then restarts its clock.
  bool restored = false;

  void touch(TouchPhase phase, int x, int y) override {
    engine::TouchDispatcher& touches = Director::shared().touchDispatcher();
    const Vec2 world = toWorld(window_, renderer_, x, y);
    switch (phase) {
      case TouchPhase::Began: touches.touchBegan(kMouseFinger, world); break;
      case TouchPhase::Moved: touches.touchMoved(kMouseFinger, world); break;
      case TouchPhase::Ended: touches.touchEnded(kMouseFinger, world); break;
      case TouchPhase::Cancelled: touches.touchCancelled(kMouseFinger, world); break;
    }
  }
  void background() override {
    if (app_.enteredBackground) app_.enteredBackground();
  }
  void foreground() override {
    if (app_.enteredForeground) app_.enteredForeground();
    restored = true;
  }
  void resized() override { applyFrame(renderer_); }
  void screenshot() override {
    engine::captureScreen("screenshot.png");  // into the writable folder
    engine::log("desktop", "screenshot.png written to " + engine::FileService::shared().writablePath());
  }
  void toggleFullScreen() override {
    // The flag is a mask of several bits, so any kind of full screen counts as full here.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    applyFrame(renderer_);
  }
  void back() override {
    // A back hook takes over entirely, and quitting is then its decision. Without one, back ends
    // the program.
    if (app_.back) return app_.back();
    quit();
  }
  // Marks the director as ended. The loop sees this at its next check, so the current pass still
  // finishes.
  void quit() override { Director::shared().end(); }

 private:
  SDL_Window* window_;
  engine::Renderer& renderer_;
  const AppHooks& app_;
};

// Real time: events, one frame per animation interval, until the director ends.
void runWindowLoop(SDL_Window* window, engine::Renderer& renderer, const AppHooks& app) {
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
    // The step runs from the start of the previous frame to the start of this one, so drawing and
    // sleeping both count as game time.
    director.mainLoop(float(double(now - last) / ticks));
    last = now;
    // Sleep for what is left of the interval.
    const double spent = double(SDL_GetPerformanceCounter() - now) / ticks;
    const double left = director.getAnimationInterval() - spent;
    // At 60 frames a second the interval is about 16.7 ms, so a frame that took 5 ms sleeps for
    // 11. The test also keeps the negative remainder of a late frame from being converted to a
    // huge unsigned delay.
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
    // Sleeps a whole interval, cut to 16 ms at 60 frames a second, whatever the frame took. The
    // measured step above still follows real time.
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

int runDesktop(const Options& o, const AppHooks& app) {
  // The script is read and checked before anything starts.
  std::vector<ScriptCommand> script;
  if (!o.script.empty()) {
    std::string error;
    if (!loadScript(o.script, script, error)) return fail(error);
  }

  std::string dataDir = o.dataDir.empty() ? defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : o.dataDir;
  dataDir = withSlash(dataDir);
  std::error_code ec;
  // Without a folder nothing is created, `ec` stays clear, and the file service keeps the writable
  // path it has. A folder that already exists is no error.
  if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
  if (ec) return fail("cannot make the data folder " + dataDir + ": " + ec.message());

  engine::FileService& files = engine::FileService::shared();
  files.setResourceRoot(resourceRoot(o));
  if (!dataDir.empty()) files.setWritablePath(dataDir);

  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");  // so leaving the window while held is seen
  // Declared before the renderer so that an early return destroys the renderer first and the
  // window after it.
  std::unique_ptr<Window> window;
  std::unique_ptr<engine::SdlRenderer> renderer;
  int width = o.width, height = o.height;
  if (o.headless) {
    // A width of 0 stands for "no size given", and both measures are then filled in. There is no
    // display to fit here, hence the zeros.
    if (width == 0) fitDefaultFrame(0, 0, width, height);
    renderer = engine::SdlRenderer::createHeadless(width, height);
    engine::AudioEngine::shared().useSilentBackend();
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start the video: ") + SDL_GetError());
    window = std::make_unique<Window>();
    if (width == 0) {
      // If SDL cannot tell the bounds, the zeros remain and the size is chosen as in headless
      // mode.
      SDL_Rect usable{0, 0, 0, 0};
      SDL_GetDisplayUsableBounds(0, &usable);
      fitDefaultFrame(usable.w, usable.h, width, height);
    }
    window->window = SDL_CreateWindow("Pelmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  // This hook is required, while those for background, foreground and back may be left empty. The
  // renderer, frame size and interval are set before it runs so that it can build on them or
  // replace the design size.
  if (!app.launched || !app.launched()) return fail("the application did not start");

  int status = 0;
  if (!o.script.empty()) {
    // A script takes precedence over both real-time loops, with or without a window.
    ScriptedProgram program(window != nullptr);
    std::string error;
    // A failing script only sets the status, so the teardown below still runs.
    if (!runScript(script, program, error)) status = fail(o.script + ": " + error);
  } else if (window) {
    runWindowLoop(window->window, *renderer, app);
  } else {
    runHeadlessLoop();
  }

  // Scenes and textures go before the renderer that drew them.
  director.reset();
  // The director and the texture cache are shared objects that outlive this function, so they must
  // let go of the renderer before it is destroyed.
  director.setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
  engine::closeAllFonts();
  // Released by hand while the window still exists. The window itself closes when the function
  // returns.
  renderer.reset();
  return status;
}

}  // namespace pelmora::desktop
