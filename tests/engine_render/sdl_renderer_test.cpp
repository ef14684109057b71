/*
 * Draws small scenes through the SDL renderer and checks the resulting pixels, along with the
 * renderer's handling of textures, clipping, view transforms and screen capture. A drawing test
 * issues its calls, then calls finish(), and only then reads pixels with at(), whose y runs
 * upwards like the world's. Tests that skip beginFrame count on the fixture's frame being opaque
 * black. Other tests check bad arguments, a texture that outlives its renderer and one that
 * belongs to a different renderer.
 */
#include "engine/render/sdl_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/capture.h"
#include "engine/render/image.h"
#include "pixel_fixture.h"
#include "text/file_source.h"

namespace engine::testing {
namespace {

using SdlRendererTest = PixelTest;

TEST_F(SdlRendererTest, ClearsAndFillsPlainTrianglesInWorldSpace) {
  renderer->beginFrame({10, 20, 30, 255});
  // Covers x 8 to 23 and y 4 to 11: the far edges at x = 24 and y = 12 are exclusive, so the last
  // two checks find the background there.
  fillRect({8, 4, 16, 8}, {200, 0, 0, 255});
  finish();
  EXPECT_TRUE(near(at(0, 0), {10, 20, 30, 255}, 0));
  EXPECT_TRUE(near(at(8, 4), {200, 0, 0, 255}, 0));    // lower-left corner pixel, y up
  EXPECT_TRUE(near(at(23, 11), {200, 0, 0, 255}, 0));  // upper-right corner pixel
  EXPECT_TRUE(near(at(24, 11), {10, 20, 30, 255}, 0));
  EXPECT_TRUE(near(at(8, 12), {10, 20, 30, 255}, 0));
}

TEST_F(SdlRendererTest, BlendsByVertexAlphaOrAdds) {
  renderer->beginFrame({100, 100, 100, 255});
  // Alpha 128 is about half: red 200 / 2 + 100 / 2 = 150, green and blue 0 + 100 / 2 = 50.
  fillRect({0, 0, 32, 64}, {200, 0, 0, 128});
  // Additive at full alpha sums the channels: 100 + 100, 50 + 100 and 0 + 100 give 200, 150, 100.
  fillRect({32, 0, 32, 64}, {100, 50, 0, 255}, BlendMode::Additive);
  finish();
  EXPECT_TRUE(near(at(10, 10), {150, 50, 50, 255}));
  EXPECT_TRUE(near(at(40, 10), {200, 150, 100, 255}));
}

// A 4 × 4 texture of four 2 × 2 quadrants: red, green on top; blue, white below.
// (SDL's software renderer samples a 2 × 2 texture wrongly, so it is not used.)
std::vector<uint8_t> quadrantPixels() {
  const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  std::vector<uint8_t> pixels;
  // Row 0 is the top. Halving x and y picks the quadrant: x = 3, y = 0 gives index 1 (green), x =
  // 0, y = 2 gives index 2 (blue).
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pixels.insert(pixels.end(), colours[(y / 2) * 2 + x / 2], colours[(y / 2) * 2 + x / 2] + 4);
  return pixels;
}

TEST_F(SdlRendererTest, TexturedTrianglesAreTintedAndFaded) {
  const std::vector<uint8_t> pixels = quadrantPixels();
  Texture* texture = renderer->createTexture(pixels.data(), 4, 4);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->pixelWidth(), 4);
  // 4 × 4 pixels at 4 bytes each.
  EXPECT_EQ(renderer->textureBytes(), 64u);
  const Color4B tint{255, 128, 255, 255};
  // Texture coordinates are in pixels and run downwards while world y runs up, so the bottom
  // vertices take v = 4 and the top ones v = 0. Swapping them would turn the image upside down.
  const Vertex quad[6] = {{{0, 0}, tint, {0, 4}}, {{32, 0}, tint, {4, 4}}, {{32, 32}, tint, {4, 0}},
                          {{0, 0}, tint, {0, 4}}, {{32, 32}, tint, {4, 0}}, {{0, 32}, tint, {0, 0}}};
  renderer->drawTriangles(texture, quad, 6, BlendMode::Alpha);
  const Color4B faded{255, 255, 255, 128};
  const Vertex half[6] = {{{32, 32}, faded, {0, 4}}, {{64, 32}, faded, {4, 4}}, {{64, 64}, faded, {4, 0}},
                          {{32, 32}, faded, {0, 4}}, {{64, 64}, faded, {4, 0}}, {{32, 64}, faded, {0, 0}}};
  renderer->drawTriangles(texture, half, 6, BlendMode::Alpha);
  finish();
  EXPECT_TRUE(near(at(4, 28), {255, 0, 0, 255}, 8));      // top-left texel, tint keeps red
  EXPECT_TRUE(near(at(28, 28), {0, 128, 0, 255}, 8));     // green halved by the tint
  EXPECT_TRUE(near(at(4, 4), {0, 0, 255, 255}, 8));
  EXPECT_TRUE(near(at(28, 4), {255, 128, 255, 255}, 8));  // white takes the tint
  EXPECT_TRUE(near(at(60, 36), {128, 128, 128, 255}, 8));  // white at half opacity over black
}

TEST_F(SdlRendererTest, ClipsNestedAndEmptyRectangles) {
  renderer->pushClip({0, 0, 32, 32});
  renderer->pushClip({16, 16, 32, 32});  // intersects to (16, 16)–(32, 32)
  fillRect({0, 0, 64, 64}, {0, 255, 0, 255});
  renderer->popClip();
  renderer->pushClip({40, 40, 0, 10});  // empty: draws nothing (SDL alone would not clip at all)
  fillRect({0, 0, 64, 64}, {255, 0, 0, 255});
  renderer->popClip();
  renderer->popClip();
  renderer->popClip();  // unbalanced: logged and ignored
  fillRect({60, 60, 4, 4}, {0, 0, 255, 255});
  finish();
  EXPECT_TRUE(near(at(20, 20), {0, 255, 0, 255}, 0));
  EXPECT_TRUE(near(at(31, 31), {0, 255, 0, 255}, 0));
  EXPECT_TRUE(near(at(10, 10), {0, 0, 0, 255}, 0));
  // Inside the second clip alone but outside the first, so black here shows that nested clips
  // intersect rather than replace one another.
  EXPECT_TRUE(near(at(40, 20), {0, 0, 0, 255}, 0));
  // Drawn after the extra popClip, so it also shows that the unbalanced call left no clip behind.
  EXPECT_TRUE(near(at(62, 62), {0, 0, 255, 255}, 0));
}

TEST_F(SdlRendererTest, LinesHaveTheirWidth) {
  // The width is centred on the line: 4 around y = 20 fills rows 18 to 21.
  renderer->drawLine({4, 20}, {60, 20}, 4, {255, 198, 0, 255});
  renderer->drawLine({4, 40}, {4, 40}, 4, {255, 0, 0, 255});  // zero length: nothing
  finish();
  EXPECT_TRUE(near(at(30, 18), {255, 198, 0, 255}, 0));
  EXPECT_TRUE(near(at(30, 21), {255, 198, 0, 255}, 0));
  EXPECT_TRUE(near(at(30, 23), {0, 0, 0, 255}, 0));
  EXPECT_TRUE(near(at(30, 16), {0, 0, 0, 255}, 0));
  EXPECT_TRUE(near(at(4, 40), {0, 0, 0, 255}, 0));
}

TEST_F(SdlRendererTest, ViewTransformScalesAndShiftsTheVisibleOrigin) {
  // Design points doubled, with the visible area starting at (10, 5).
  renderer->setViewTransform(pixelViewTransform({kSide, kSide}, 2, {10, 5}));
  // The corner (10, 5) maps to pixel (0, 0) and 4 points become 8 pixels, so pixels 0 to 7 are
  // white.
  fillRect({10, 5, 4, 4}, {255, 255, 255, 255});
  finish();
  EXPECT_TRUE(near(at(0, 0), {255, 255, 255, 255}, 0));
  EXPECT_TRUE(near(at(7, 7), {255, 255, 255, 255}, 0));
  EXPECT_TRUE(near(at(8, 8), {0, 0, 0, 255}, 0));
}

TEST_F(SdlRendererTest, RejectsBadTexturesAndSizes) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_EQ(renderer->createTexture(nullptr, 1, 1), nullptr);
  EXPECT_EQ(renderer->createTexture(pixel, 0, 1), nullptr);
  EXPECT_EQ(renderer->shareTexture(nullptr, 1, 1, {}), nullptr);
  // 12 bytes are three RGBA pixels: too few for 2 × 2, which needs 16, but exactly enough for 1 ×
  // 3.
  const SharedPixels three = std::make_shared<const std::vector<uint8_t>>(12, uint8_t(255));
  EXPECT_EQ(renderer->shareTexture(three, 2, 2, {}), nullptr);  // fewer pixels than the size says
  EXPECT_EQ(renderer->shareTexture(three, 1, 3, {})->pixelHeight(), 3);
  EXPECT_EQ(SdlRenderer::createHeadless(0, 10), nullptr);
  EXPECT_EQ(SdlRenderer::createForWindow(nullptr), nullptr);
}

TEST_F(SdlRendererTest, TexturesOutliveTheirRendererSafely) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  RefPtr<Texture> kept = renderer->createTexture(pixel, 1, 1);
  // Lets go of the pool's reference, so that `kept` is the last owner and clearing it below really
  // destroys the texture.
  pool::drain();
  renderer.reset();
  EXPECT_EQ(kept->pixelWidth(), 1);
  kept = nullptr;  // released after its renderer: must not touch SDL
}

TEST_F(SdlRendererTest, TexturesOfAnotherRendererAreNotDrawn) {
  auto other = SdlRenderer::createHeadless(8, 8);
  const std::vector<uint8_t> pixels = quadrantPixels();
  Texture* foreign = other->createTexture(pixels.data(), 4, 4);
  // The triangle covers (5, 5), so black there means the draw was skipped, not that it missed.
  const Vertex quad[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}}, {{64, 0}, {255, 255, 255, 255}, {4, 0}},
                          {{0, 64}, {255, 255, 255, 255}, {0, 4}}};
  renderer->drawTriangles(foreign, quad, 3, BlendMode::Alpha);
  finish();
  EXPECT_TRUE(near(at(5, 5), {0, 0, 0, 255}, 0));
  EXPECT_EQ(renderer->drawCallsLastFrame(), 0);
}

TEST_F(SdlRendererTest, CaptureWritesTheFinishedFrameOnce) {
  const std::string path = ::testing::TempDir() + "capture_test.png";
  // A file left by an earlier run would otherwise let the read below succeed without a capture.
  std::remove(path.c_str());
  fillRect({0, 0, 64, 32}, {0, 0, 255, 255});
  // Only queues the request; the file is written when the frame finishes, which also clears the
  // pending state.
  captureScreen(path);
  EXPECT_TRUE(hasPendingCapture());
  finish();
  EXPECT_FALSE(hasPendingCapture());
  const std::optional<std::string> bytes = readWholeFile(path);
  ASSERT_TRUE(bytes) << path;
  const std::optional<Image> image = decodeImage(*bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, kSide);
  EXPECT_EQ(image->height, kSide);
  // Bottom rows are blue, top rows black, as drawn.
  EXPECT_EQ(image->rgba[(size_t(kSide - 1) * kSide) * 4 + 2], 255);
  // Image rows run from the top, so index 2 is the blue byte of the top-left pixel, while the
  // check before it reads the first pixel of the bottom row.
  EXPECT_EQ(image->rgba[2], 0);
}

}  // namespace
}  // namespace engine::testing
