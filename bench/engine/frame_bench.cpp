// Time per frame of a busy scene in the headless back end: 500 sprites (each
// moving, rotated and faded) and 50 labels with outlines over a 720 × 1280
// frame, drawn through the director exactly as the game's frames are.
// Counters: texture bytes held by the back end, draw calls per frame, and the
// process's peak resident memory. Also: the cost of a label's new text.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text_raster.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

double peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

Texture* blockTexture() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) rgba.insert(rgba.end(), {uint8_t(x * 2), uint8_t(y * 2), 200, 255});
  return TextureCache::shared().addPixels("bench:block", rgba.data(), 100, 100);
}

Scene* busyScene(int sprites, int labels) {
  Scene* scene = Scene::create();
  Texture* texture = blockTexture();
  for (int i = 0; i < sprites; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(float(40 + (i * 37) % 640), float(40 + (i * 53) % 1160));
    s->setRotation(float(i % 360));
    s->setScale(0.5f + float(i % 5) * 0.1f);
    s->setOpacity(uint8_t(128 + i % 128));
    s->runAction(RepeatForever::create(Sequence::create({MoveBy::create(1, {30, 0}), MoveBy::create(1, {-30, 0})})));
    scene->addChild(s);
  }
  for (int i = 0; i < labels; ++i) {
    Label* l = Label::createWithTTF("Level " + std::to_string(i + 1) + " 關卡", PELMORA_BENCH_FONT, 30);
    if (!l) return nullptr;
    l->enableOutline({0, 0, 0, 255}, 2);
    l->setPosition(float(100 + (i % 5) * 120), float(100 + (i / 5) * 100));
    scene->addChild(l);
  }
  return scene;
}

void BM_HeadlessFrame(benchmark::State& state) {
  const int sprites = int(state.range(0)), labels = int(state.range(1));
  auto renderer = SdlRenderer::createHeadless(720, 1280);
  if (!renderer) {
    state.SkipWithError("no headless renderer");
    return;
  }
  Director& director = Director::shared();
  TextureCache::shared().setRenderer(renderer.get());
  director.setRenderer(renderer.get());
  director.setFrameSize(720, 1280);
  director.setDesignResolutionSize(700, 1244);  // a phone's frame, as the game lays it out
  Scene* scene = busyScene(sprites, labels);
  if (!scene) {
    state.SkipWithError("no font");
    return;
  }
  director.runWithScene(scene);
  director.mainLoop(1.0f / 60);  // first frame: labels make their textures
  for (auto _ : state) director.mainLoop(1.0f / 60);
  state.counters["texture_MiB"] = double(renderer->textureBytes()) / (1024.0 * 1024.0);
  state.counters["draw_calls"] = renderer->drawCallsLastFrame();
  state.counters["peak_RSS_MiB"] = peakResidentMiB();
  director.reset();
  director.setRenderer(nullptr);
  TextureCache::shared().setRenderer(nullptr);
  closeAllFonts();
}
BENCHMARK(BM_HeadlessFrame)->Args({500, 50})->Args({0, 0})->Unit(benchmark::kMillisecond);

// A reused table row gets a new text: the cost of drawing a label's text again.
void BM_LabelSetString(benchmark::State& state) {
  Label* label = Label::createWithTTF("Level 1", PELMORA_BENCH_FONT, 30, {580, 0});
  if (!label) {
    state.SkipWithError("no font");
    return;
  }
  label->retain();
  if (state.range(0) > 0) label->enableOutline({0, 0, 0, 255}, int(state.range(0)));
  int n = 0;
  for (auto _ : state) {
    ++n;
    label->setString("Level " + std::to_string(n) + " 關卡 " + std::to_string(n % 7));
  }
  label->release();
  pool::drain();
  closeAllFonts();
}
BENCHMARK(BM_LabelSetString)->ArgName("outline")->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
