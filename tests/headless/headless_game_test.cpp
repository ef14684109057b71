/*
 * Drives the game by hand on a headless renderer: set-up resets the director, makes a frame and
 * then prepares the data, after which run() passes frame lengths to mainLoop. The frame lengths
 * and their running total sit in one static object that outlives each test. The director and the
 * texture cache borrow the fixture's renderer, so both are detached before it is replaced or
 * freed.
 */
#include "tests/headless/headless_game_test.h"

#include <algorithm>
#include <random>

#include "engine/ref.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "storage/sqlite_db.h"
#include "tests/headless/headless_game.h"
#include "widgets/platform_calls.h"
#include "widgets/screen_parts.h"

namespace {

// The frame lengths run() uses: exact 1/60 s unless a test asks for uneven ones.
struct FrameTimes {
  bool uneven = false;
  double total = 0;  // the seconds of every frame run so far
  std::mt19937 random;
  std::uniform_real_distribution<float> length;
  float next() { return uneven ? length(random) : 1.0f / 60; }
};

FrameTimes& frameTimes() {
  static FrameTimes times;
  return times;
}

}  // namespace

void HeadlessGameTest::useUnevenFrames(float shortest, float longest, unsigned seed) {
  FrameTimes& times = frameTimes();
  times.uneven = true;
  times.random.seed(seed);
  times.length = std::uniform_real_distribution<float>(shortest, longest);
}

void HeadlessGameTest::setUpGame(FileSource& catalogue) {
  setUpFrame();
  prepareHeadlessGame(folder.path(), catalogue);
}

void HeadlessGameTest::setUpGameUnloaded(FileSource& catalogue) {
  setUpFrame();
  prepareHeadlessData(folder.path(), catalogue);
}

void HeadlessGameTest::setUpFrame() {
  // The setting would otherwise last into the next test, so useUnevenFrames has an effect only
  // when called after set-up.
  frameTimes().uneven = false;
  frameTimes().total = 0;
  engine::Director::shared().reset();
  useFrame(700, 1150);
}

void HeadlessGameTest::TearDown() {
  setPlatformCalls(nullptr);
  engine::Director::shared().reset();
  engine::pool::drain();
  engine::Director::shared().setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
  renderer.reset();
  // The store is closed here because folder, a member, is destroyed only after TearDown.
  sqliteDB::Destroy();
}

void HeadlessGameTest::useFrame(int width, int height) {
  engine::Director::shared().setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
  renderer = engine::SdlRenderer::createHeadless(width, height);
  ASSERT_TRUE(renderer);
  engine::TextureCache::shared().setRenderer(renderer.get());
  applyFrame();
}

void HeadlessGameTest::applyFrame() {
  engine::Director& director = engine::Director::shared();
  const engine::Size frame = renderer->outputPixels();
  director.setFrameSize(frame.width, frame.height);
  applyDesignSize();
  // drawing is read only here, so changing it later needs another applyFrame or useFrame.
  director.setRenderer(drawing ? renderer.get() : nullptr);
}

void HeadlessGameTest::run(float seconds) {
  engine::Director& director = engine::Director::shared();
  double time = 0;
  for (int frame = 0; !director.hasEnded(); ++frame) {
    const float dt = frameTimes().next();
    // The first frame runs even for a zero or negative time. For 0.1 s at 1/60, five frames leave
    // about 0.0167, more than half a frame, so a sixth runs; then almost nothing is left and the
    // loop stops.
    if (frame > 0 && seconds - time <= dt / 2) break;  // this frame would end further from the time
    director.mainLoop(dt);
    time += dt;
    frameTimes().total += dt;
  }
}

double HeadlessGameTest::now() { return frameTimes().total; }

void HeadlessGameTest::tap(engine::Vec2 world) {
  engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
  touches.touchBegan(1, world);
  touches.touchEnded(1, world);
  run(1.0f / 60);
}

int HeadlessGameTest::effectsPlayed(const std::string& name) {
  const auto& calls = audio().calls();
  return int(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
    return c.op == "playEffect" && c.path == "media/" + name;
  }));
}
