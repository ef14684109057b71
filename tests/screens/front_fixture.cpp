#include "tests/screens/front_fixture.h"

#include <algorithm>

#include "core/puzzle_base.h"
#include "engine/ref.h"
#include "engine/render/texture_cache.h"
#include "screens/front_end.h"
#include "screens/hint_credits.h"
#include "storage/sqlite_db.h"
#include "support/audio.h"
#include "tests/catalogue/catalogue_fixture.h"
#include "tests/headless/headless_game.h"

namespace {

// Every level the smallest board (the cart at column 0 of row 2 and one block),
// level i with a minimum of i % 40 + 1 moves: the figures the tests look for.
MemoryFiles& catalogue() {
  static MemoryFiles files;
  if (files.files.empty()) files.files["Level/puzzles.json"] = catalogueJson(kLevelCount);
  return files;
}

}  // namespace

void FrontTest::SetUp() {
  engine::Director& director = engine::Director::shared();
  director.reset();
  useFrame(700, 1150);
  prepareHeadlessGame(folder.path(), catalogue());
  SetSfxVol(1);
  SetMusVol(1);
  HintCredits::shared().takeResult();
  setPlatformCalls(&shell);
  connectFrontEnd();
  audio().clearCalls();
}

void FrontTest::useFrame(int width, int height) {
  engine::Director& director = engine::Director::shared();
  director.setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
  renderer = engine::SdlRenderer::createHeadless(width, height);
  ASSERT_TRUE(renderer);
  director.setFrameSize(float(width), float(height));
  const engine::Size design = engine::designSizeForFrame(width, height);
  director.setDesignResolutionSize(design.width, design.height);
  engine::TextureCache::shared().setRenderer(renderer.get());
  director.setRenderer(renderer.get());
}

void FrontTest::TearDown() {
  setPlatformCalls(nullptr);
  engine::Director::shared().reset();
  engine::pool::drain();
  engine::Director::shared().setRenderer(nullptr);
  engine::TextureCache::shared().setRenderer(nullptr);
  renderer.reset();
  sqliteDB::Destroy();
}

void FrontTest::run(float seconds) {
  const int frames = std::max(1, int(seconds * 60 + 0.5f));
  for (int i = 0; i < frames && !engine::Director::shared().hasEnded(); ++i)
    engine::Director::shared().mainLoop(1.0f / 60);
}

void FrontTest::tap(engine::Vec2 world) {
  engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
  touches.touchBegan(1, world);
  touches.touchEnded(1, world);
  run(1.0f / 60);
}

void FrontTest::show(engine::Scene* scene) {
  ASSERT_NE(scene, nullptr);
  engine::Director::shared().runWithScene(scene);
  run(1.0f / 60);
}

std::string FrontTest::text(engine::Node* root, int tag) {
  auto* label = find<engine::Label>(root, tag);
  return label ? label->getString() : "<no label " + std::to_string(tag) + ">";
}

engine::Vec2 FrontTest::worldCentre(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void FrontTest::press(const engine::Node* node) {
  ASSERT_NE(node, nullptr);
  tap(worldCentre(node));
}

int FrontTest::effects(const std::string& name) {
  const auto& calls = audio().calls();
  return int(std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& c) {
    return c.op == "playEffect" && c.path == "media/" + name;
  }));
}

void FrontTest::complete(int level, int stars, int moves, int seconds, bool hint) {
  PuzzleBase::getInstance()->saveCompletePuzzle(level, stars, moves, seconds, hint);
}

void FrontTest::setCurrentLevel(int level) { PuzzleBase::getInstance()->saveCurrentLevel(level); }
