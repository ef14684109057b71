#include "tests/headless/headless_game_test.h"

#include <algorithm>

#include "engine/ref.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "storage/sqlite_db.h"
#include "tests/headless/headless_game.h"
#include "widgets/platform_calls.h"
#include "widgets/screen_parts.h"

void HeadlessGameTest::setUpGame(FileSource& catalogue) {
  engine::Director::shared().reset();
  useFrame(700, 1150);
  prepareHeadlessGame(folder.path(), catalogue);
}

void HeadlessGameTest::TearDown() {
  setPlatformCalls(nullptr);
  engine::Director::shared().reset();
  engine::pool::drain();
  engine::Director::shared().setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
  renderer.reset();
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
  director.setRenderer(drawing ? renderer.get() : nullptr);
}

void HeadlessGameTest::run(float seconds) {
  const int frames = std::max(1, int(seconds * 60 + 0.5f));
  for (int i = 0; i < frames && !engine::Director::shared().hasEnded(); ++i) engine::Director::shared().mainLoop(1.0f / 60);
}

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
