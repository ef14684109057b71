// A headless frame to draw into and read back, for the pixel tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ref.h"
#include "engine/render/sdl_renderer.h"

namespace engine::testing {

class PixelTest : public ::testing::Test {
 protected:
  static constexpr int kSide = 64;

  void SetUp() override {
    renderer = SdlRenderer::createHeadless(kSide, kSide);
    ASSERT_TRUE(renderer);
    // One design point per pixel, origin at the lower-left of the frame.
    renderer->setViewTransform(pixelViewTransform({kSide, kSide}, 1, {0, 0}));
    renderer->beginFrame({0, 0, 0, 255});
  }
  void TearDown() override { pool::drain(); }

  // Ends the frame and reads it back.
  void finish() {
    renderer->endFrame();
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(frame, w, h));
    ASSERT_EQ(w, kSide);
    ASSERT_EQ(h, kSide);
  }

  // The pixel whose centre is at world point (x + 0.5, y + 0.5), y up.
  Color4B at(int x, int y) const {
    const size_t i = (size_t(kSide - 1 - y) * kSide + size_t(x)) * 4;
    return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
  }

  void fillRect(const Rect& r, Color4B c, BlendMode blend = BlendMode::Alpha) {
    const Vertex v[6] = {{{r.minX(), r.minY()}, c, {}}, {{r.maxX(), r.minY()}, c, {}}, {{r.maxX(), r.maxY()}, c, {}},
                         {{r.minX(), r.minY()}, c, {}}, {{r.maxX(), r.maxY()}, c, {}}, {{r.minX(), r.maxY()}, c, {}}};
    renderer->drawTriangles(nullptr, v, 6, blend);
  }

  std::unique_ptr<SdlRenderer> renderer;
  std::vector<uint8_t> frame;
};

// Components equal within `tolerance`.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
  const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
  for (int v : d) {
    if (v > tolerance || v < -tolerance) {
      return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                           << "," << int(actual.a) << ") want (" << int(expected.r) << ","
                                           << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
