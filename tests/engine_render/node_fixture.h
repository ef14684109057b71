// Pixel tests of drawn nodes: the texture cache makes textures with the
// headless frame's renderer, and image files are written on the fly.
#pragma once

#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "pixel_fixture.h"

namespace engine::testing {

class NodePixelTest : public PixelTest {
 protected:
  void SetUp() override {
    PixelTest::SetUp();
    TextureCache::shared().setRenderer(renderer.get());
  }
  void TearDown() override {
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().setRenderer(nullptr);
    TextureCache::shared().removeAll();
    PixelTest::TearDown();
  }

  // Writes an image file of `width` × `height` whose pixel colour is `colorAt(x, y)` (y from the top).
  template <class ColorAt>
  static std::string writeImage(const std::string& name, int width, int height, ColorAt colorAt) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Color4B c = colorAt(x, y);
        *out++ = c.r, *out++ = c.g, *out++ = c.b, *out++ = c.a;
      }
    const std::string path = ::testing::TempDir() + name;
    EXPECT_TRUE(savePng(rgba.data(), width, height, path));
    return path;
  }

  // Draws a tree the way the director does, from the world's identity.
  void drawTree(Node* root) { root->visit(*renderer, DrawState{}); }
};

}  // namespace engine::testing
