// A headless frame that starts as the frame before did may copy back the
// pixels that start left instead of drawing it again. Every frame here is
// drawn by two renderers, one keeping frame starts and one not, and must
// come out the same to the byte, whatever changed between frames.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/detail/memory_renderer.h"
#include "tests/engine_render/noise_image.h"

namespace engine::testing {
namespace {

constexpr int kSide = 48;

struct Draw {
  int texture;  // index into the renderer's textures; -1 for plain colour
  Rect at;      // world points, the view being the identity
  Color4B color;
  float turn = 0;  // a turned quad goes to SDL's triangles
  BlendMode blend = BlendMode::Alpha;
  std::optional<Rect> clip = std::nullopt;
};

std::vector<Vertex> verticesOf(const Draw& d, Size image) {
  const float cx = d.at.midX(), cy = d.at.midY(), c = std::cos(d.turn), s = std::sin(d.turn);
  auto corner = [&](float x, float y, float u, float v) {
    const float dx = x - cx, dy = y - cy;
    return Vertex{{cx + dx * c - dy * s, cy + dx * s + dy * c}, d.color, {u, v}};
  };
  const Vertex bl = corner(d.at.minX(), d.at.maxY(), 0, image.height);
  const Vertex br = corner(d.at.maxX(), d.at.maxY(), image.width, image.height);
  const Vertex tr = corner(d.at.maxX(), d.at.minY(), image.width, 0), tl = corner(d.at.minX(), d.at.minY(), 0, 0);
  return {bl, br, tr, bl, tr, tl};
}

// One renderer and its textures, made from the same pixels as the other's.
struct Target {
  explicit Target(bool keeps) : renderer(MemoryRenderer::create(kSide, kSide)) {
    renderer->setViewTransform({});
    renderer->keepFrameStarts(keeps);
  }
  void makeTexture(int index, const std::vector<uint8_t>& rgba, int w, int h) {
    textures[index] = renderer->createTexture(rgba.data(), w, h);
  }
  std::vector<uint8_t> drawFrame(Color4B clear, const std::vector<Draw>& draws) {
    renderer->beginFrame(clear);
    for (const Draw& d : draws) {
      const Texture* texture = d.texture < 0 ? nullptr : textures.at(d.texture).get();
      const Size image = texture ? Size(float(texture->pixelWidth()), float(texture->pixelHeight())) : Size();
      const std::vector<Vertex> vertices = verticesOf(d, image);
      if (d.clip) renderer->pushClip(*d.clip);
      renderer->drawTriangles(texture, vertices.data(), int(vertices.size()), d.blend);
      if (d.clip) renderer->popClip();
    }
    renderer->endFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    renderer->readPixels(rgba, w, h);
    return rgba;
  }
  std::unique_ptr<MemoryRenderer> renderer;
  std::map<int, RefPtr<Texture>> textures;
};

TEST(FrameStarts, KeptStartsGiveTheSamePixelsAsDrawingThem) {
  const Color4B dark{10, 20, 30, 255}, other{200, 10, 10, 255};
  const Draw background{.texture = 0, .at = Rect(0, 0, kSide, kSide), .color = {255, 255, 255, 255}};
  const Draw panel{.texture = 1, .at = Rect(4, 6, 40, 30), .color = {255, 200, 160, 180}};
  const Draw glow{.texture = 1,
                  .at = Rect(0, 0, kSide, kSide),
                  .color = {90, 255, 120, 200},
                  .blend = BlendMode::Additive,
                  .clip = Rect(8, 10, 20, 16)};
  const Draw turned{.texture = -1, .at = Rect(10, 12, 24, 14), .color = {40, 90, 250, 160}, .turn = 0.6f};
  const std::vector<Draw> start = {background, panel, glow, turned};
  auto with = [&](std::vector<Draw> draws, std::initializer_list<Draw> more) {
    draws.insert(draws.end(), more);
    return draws;
  };
  auto row = [](float y) { return Draw{.texture = 2, .at = Rect(2, y, 44, 8), .color = {255, 255, 255, 255}}; };
  Draw widerClip = glow, turnedFurther = turned;
  widerClip.clip->size.width += 2;
  turnedFurther.turn += 0.1f;
  // No opaque background: the clear shows through.
  const Draw veil{.texture = -1, .at = Rect(0, 0, kSide, kSide), .color = {250, 250, 250, 90}};
  const std::vector<Draw> sheer = {panel, glow, turned, veil};
  struct Frame {
    std::string name;
    Color4B clear;
    std::vector<Draw> draws;
    bool restores;  // the kept start stands in for its draws
  };
  std::vector<Frame> frames;
  // After a frame of no draws, a start that two frames in a row share is
  // kept while the third draws it, and copied back from the fourth on.
  auto settle = [&](const std::string& what, Color4B clear, const std::vector<Draw>& draws) {
    frames.push_back({"nothing before " + what, dark, {}, false});
    const char* steps[] = {"first", "again", "kept", "copied back"};
    for (int k = 0; k < 4; ++k)
      frames.push_back({what + ", " + steps[k], clear, with(draws, {row(3 + 6.0f * k)}), k == 3});
  };
  settle("the start", dark, start);
  frames.push_back({"the start alone", dark, start, true});
  frames.push_back({"a wider clip", dark, {background, panel, widerClip, turned, row(3)}, false});
  settle("the start", dark, start);
  frames.push_back(
      {"held draws, the clipped one too, drawn after all", dark, {background, panel, glow, turnedFurther}, false});
  settle("the start", dark, start);
  frames.push_back({"a frame ending inside the kept start", dark, {background, panel}, false});
  settle("a sheer start", dark, sheer);
  frames.push_back({"the sheer start over another clear colour", other, with(sheer, {row(3)}), false});
  frames.push_back({"no draws", dark, {}, false});
  Target kept(true), drawn(false);
  for (Target* t : {&kept, &drawn}) {
    t->makeTexture(0, noise(kSide, kSide, 1, true), kSide, kSide);
    t->makeTexture(1, noise(16, 16, 2), 16, 16);
    t->makeTexture(2, noise(20, 4, 3), 20, 4);
  }
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(kept.drawFrame(f.clear, f.draws), drawn.drawFrame(f.clear, f.draws));
    EXPECT_EQ(kept.renderer->keptDrawsLastFrame() > 0, f.restores);
    EXPECT_EQ(drawn.renderer->keptDrawsLastFrame(), 0u);
  }
}

// A texture freed and another made, perhaps at the same address, with other
// pixels: the same vertices must show the new pixels.
TEST(FrameStarts, ANewTextureIsNeverTakenForTheOldOne) {
  const Draw background{.texture = 0, .at = Rect(0, 0, kSide, kSide), .color = {255, 255, 255, 255}};
  const Color4B clear{0, 0, 0, 255};
  Target kept(true), drawn(false);
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    for (Target* t : {&kept, &drawn}) {
      t->textures.clear();
      pool::drain();
      t->makeTexture(0, noise(kSide, kSide, seed, true), kSide, kSide);
    }
    for (int frame = 0; frame < 4; ++frame)
      ASSERT_EQ(kept.drawFrame(clear, {background, background}), drawn.drawFrame(clear, {background, background}));
    EXPECT_GT(kept.renderer->keptDrawsLastFrame(), 0u);
  }
  // Turned off, the next frame draws everything and counts no kept draws.
  kept.renderer->keepFrameStarts(false);
  EXPECT_EQ(kept.drawFrame(clear, {background, background}), drawn.drawFrame(clear, {background, background}));
  EXPECT_EQ(kept.renderer->keptDrawsLastFrame(), 0u);
}

}  // namespace
}  // namespace engine::testing
