// The headless back end draws upright rectangles itself: they must come out
// exactly as SDL's own software triangles draw them. Each case draws the same
// vertices both ways over the same noisy frame and compares every byte.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/detail/rect_quad.h"
#include "engine/render/detail/rect_raster.h"
#include "engine/render/sdl_renderer.h"
#include "tests/engine_render/noise_image.h"

namespace engine::testing {
namespace {

constexpr int kSide = 64;

// SDL's own software renderer over RGBA8 memory: what the pixels must be.
class SdlCanvas {
 public:
  explicit SdlCanvas(const std::vector<uint8_t>& background)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {
    // One copy is enough because rows of 64 four-byte pixels need no padding: the pitch is 256.
    // The background must be exactly 64 × 64 × 4 bytes. RGBA32 names the byte order in memory, so
    // this holds on either endianness.
    std::memcpy(surface_->pixels, background.data(), background.size());
  }
  ~SdlCanvas() {
    // The order matters: destroying a renderer also frees its textures, so the texture goes first,
    // and the surface goes last because the renderer draws into it.
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // A copy would free the same three SDL objects twice.
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Call it once per canvas, before any textured draw, since texture_ holds a single image.
  void useTexture(const std::vector<uint8_t>& rgba, int width, int height) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(texture_, nullptr, rgba.data(), width * 4);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  void draw(const SDL_Vertex* vertices, int count, bool textured, BlendMode blend, const SDL_Rect* clip = nullptr) {
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // plain geometry, so both are set on every draw. A null clip turns clipping off, which keeps
    // one call's clip from carrying over to the next.
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(texture_, mode);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderSetClipRect(renderer_, clip);
    SDL_RenderGeometry(renderer_, textured ? texture_ : nullptr, vertices, count, nullptr, 0);
    // SDL may queue draw commands. pixels() reads the surface memory directly, so the queue has to
    // be run first.
    SDL_RenderFlush(renderer_);
  }
  std::vector<uint8_t> pixels() const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels);
    return {p, p + size_t(kSide) * kSide * 4};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
};

// SDL's software renderer blends a translucent plain colour by a rule of
// each processor's: on x86-64 (its SIMD path) it divides by 256, as the
// headless back end does; on aarch64 (its generic path) by 255, which comes
// out up to 2 higher a channel. The game draws the x86-64 result on every
// processor, so a script's headless screenshots are the same bytes on both;
// for those fills the test holds aarch64's SDL to its own rounding: never
// below ours, at most this much above.
#if defined(__aarch64__)
constexpr int kSdlPlainBlendAbove = 2;
#else
constexpr int kSdlPlainBlendAbove = 0;
#endif

// Alpha 0 and 255 are left out because they need no rounded mix of two colours. Those fills,
// additive ones and textured ones are held to exact equality on every processor.
bool isTranslucentPlainFill(bool textured, BlendMode blend, SDL_Color color) {
  return !textured && blend == BlendMode::Alpha && color.a != 0 && color.a != 255;
}

// The first differing pixel, for a readable failure. With `sdlAbove`, a
// channel of SDL's may be that much above ours (never below).
::testing::AssertionResult samePixels(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& sdl,
                                      int sdlAbove = 0) {
  // The difference is signed and one-sided. With sdlAbove at 2 and our channel at 100, SDL's may
  // be 100, 101 or 102, while 99 and 103 both fail. Converting to int first keeps 99 - 100 from
  // wrapping round.
  auto differs = [&](size_t i) {
    for (size_t k = i; k < i + 4; ++k) {
      const int above = int(sdl[k]) - int(ours[k]);
      if (above < 0 || above > sdlAbove) return true;
    }
    return false;
  };
  // The loop runs over the size of `ours`, so `sdl` must be at least as long. The reported
  // position assumes frames kSide wide.
  for (size_t i = 0; i < ours.size(); i += 4) {
    if (differs(i)) {
      const size_t pixel = i / 4;
      return ::testing::AssertionFailure()
             << "pixel (" << pixel % kSide << ", " << pixel / kSide << ") is (" << int(ours[i]) << ","
             << int(ours[i + 1]) << "," << int(ours[i + 2]) << "," << int(ours[i + 3]) << "), SDL draws ("
             << int(sdl[i]) << "," << int(sdl[i + 1]) << "," << int(sdl[i + 2]) << "," << int(sdl[i + 3]) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// An upright quad as the nodes send it, in output pixels (y down): bottom-left,
// bottom-right, top-right twice round the two triangles. Texels are in pixels
// of a texture `w` × `h` (u0 > u1 mirrors, v0 > v1 turns upside down).
struct Quad {
  // (x0, y0) is the top-left corner because y runs down. The texel u0 belongs to the x0 edge and
  // v0 to the y0 edge, so swapping a pair flips the image without moving the rectangle.
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  SDL_Color color;
};

std::vector<SDL_Vertex> verticesOf(const Quad& q, int w, int h) {
  // SDL wants texture coordinates from 0 to 1: on an image 37 wide, texel 24 becomes 24/37. A
  // plain fill passes a size of 0, and the test for it avoids dividing by zero and leaves every
  // coordinate at 0.
  const float du = w ? 1.0f / float(w) : 0, dv = h ? 1.0f / float(h) : 0;
  const SDL_Vertex bl{{q.x0, q.y1}, q.color, {q.u0 * du, q.v1 * dv}}, br{{q.x1, q.y1}, q.color, {q.u1 * du, q.v1 * dv}};
  const SDL_Vertex tr{{q.x1, q.y0}, q.color, {q.u1 * du, q.v0 * dv}}, tl{{q.x0, q.y0}, q.color, {q.u0 * du, q.v0 * dv}};
  return {bl, br, tr, bl, tr, tl};
}

// One drawing to be made both ways. The ink box is a promise about the texels, so the test makes
// it true by clearing everything outside it before either side draws.
struct RasterCase {
  const char* name;
  Quad quad;
  int textureWidth, textureHeight;  // 0 × 0: plain colour
  BlendMode blend;
  std::optional<SDL_Rect> clip;
  bool opaqueImage = false;
  // Texels clear outside this box, which the drawing is told holds the ink.
  std::optional<PixelBox> ink = std::nullopt;
};

// The box is half open: {9, 7, 30, 17} keeps columns 9 to 29 and rows 7 to 16, and {0, 0, 0, 0}
// clears the whole image. Only alpha is zeroed. The noisy colours stay, so a clear texel is not a
// black one.
void clearOutside(std::vector<uint8_t>& texels, int w, int h, PixelBox ink) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < ink.x0 || x >= ink.x1 || y < ink.y0 || y >= ink.y1) texels[(size_t(y) * w + x) * 4 + 3] = 0;
}

// Draws the case our way and SDL's over the same background.
void expectSdlPixels(const RasterCase& c, unsigned seed) {
  SCOPED_TRACE(c.name);
  const std::vector<uint8_t> background = noise(kSide, kSide, seed);
  // The max keeps at least one texel for plain fills, whose size is 0 × 0. The next seed keeps the
  // image from repeating the background's noise.
  std::vector<uint8_t> texels = noise(std::max(c.textureWidth, 1), std::max(c.textureHeight, 1), seed + 1, c.opaqueImage);
  if (c.ink) clearOutside(texels, c.textureWidth, c.textureHeight, *c.ink);
  const bool textured = c.textureWidth > 0;
  const std::vector<SDL_Vertex> vertices = verticesOf(c.quad, c.textureWidth, c.textureHeight);

  SdlCanvas sdl(background);
  if (textured) sdl.useTexture(texels, c.textureWidth, c.textureHeight);
  sdl.draw(vertices.data(), 6, textured, c.blend, c.clip ? &*c.clip : nullptr);

  // Built from the very vertices SDL was given, so the comparison covers the conversion to whole
  // pixels and texels as well as the blending. A quad not recognised as a rectangle ends the case
  // here, before the optional is read.
  const std::optional<RectQuad> quad = rectQuadOf(vertices.data(), c.textureWidth, c.textureHeight);
  ASSERT_TRUE(quad);
  std::vector<uint8_t> ours = background;
  const PixelBuffer target{ours.data(), kSide, kSide, kSide * 4};
  const TexelImage image{texels.data(), c.textureWidth, c.textureHeight, c.ink};
  // SDL's clip is a corner and a size, while PixelBox holds two corners: {13, 7, 30, 41} becomes
  // {13, 7, 43, 48}. With no clip, the box is the whole frame, which also bounds quads that reach
  // past its edges.
  const PixelBox clip = c.clip ? PixelBox{c.clip->x, c.clip->y, c.clip->x + c.clip->w, c.clip->y + c.clip->h}
                               : PixelBox{0, 0, kSide, kSide};
  drawRectQuad(target, *quad, textured ? &image : nullptr, c.blend, clip);
  const bool plainFill = isTranslucentPlainFill(textured, c.blend, c.quad.color);
  EXPECT_TRUE(samePixels(ours, sdl.pixels(), plainFill ? kSdlPlainBlendAbove : 0));
}

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr BlendMode kAlpha = BlendMode::Alpha, kAdd = BlendMode::Additive;

TEST(RectRaster, DrawsWhatSdlDraws) {
  // The rows vary one thing at a time around the places where arithmetic can differ. Alphas of 1,
  // 128, 254 and 255 probe the blend, and a 37 × 23 image doesn't divide evenly into 64 pixels.
  // Corners at -20.5 and 90.25 need texels stepped from outside the frame. Equal u0 and u1 give a
  // step of zero, and the ink boxes are tried with mirroring, tinting and clipping. A new row
  // needs a quad that rectQuadOf accepts, or the case fails before drawing.
  const RasterCase cases[] = {
      {"plain, opaque, fractional edges", {3.7f, 5.2f, 40.9f, 33.5f, 0, 0, 0, 0, {200, 30, 90, 255}}, 0, 0, kAlpha, {}},
      {"plain, half transparent", {0, 0, 64, 64, 0, 0, 0, 0, {200, 30, 90, 128}}, 0, 0, kAlpha, {}},
      {"plain, nearly clear", {0, 0, 64, 64, 0, 0, 0, 0, {10, 250, 90, 1}}, 0, 0, kAlpha, {}},
      {"plain, nearly opaque", {0, 0, 64, 64, 0, 0, 0, 0, {10, 250, 90, 254}}, 0, 0, kAlpha, {}},
      {"plain, additive", {8, 8, 56, 40, 0, 0, 0, 0, {120, 60, 250, 200}}, 0, 0, kAdd, {}},
      {"image at its own size", {10, 12, 47, 35, 0, 0, 37, 23, kWhite}, 37, 23, kAlpha, {}},
      {"image scaled up", {-3.5f, 2.25f, 61.5f, 60.75f, 0, 0, 37, 23, kWhite}, 37, 23, kAlpha, {}},
      {"image scaled down", {0, 0, 64, 64, 0, 0, 72, 128, kWhite}, 72, 128, kAlpha, {}},
      {"tinted", {4, 4, 60, 60, 0, 0, 37, 23, {255, 128, 40, 255}}, 37, 23, kAlpha, {}},
      {"faded", {4, 4, 60, 60, 0, 0, 37, 23, {255, 255, 255, 111}}, 37, 23, kAlpha, {}},
      {"tinted and faded, additive", {4, 4, 60, 60, 0, 0, 37, 23, {90, 255, 200, 170}}, 37, 23, kAdd, {}},
      {"additive", {4, 4, 60, 60, 0, 0, 37, 23, kWhite}, 37, 23, kAdd, {}},
      {"mirrored", {4, 4, 60, 60, 37, 0, 0, 23, kWhite}, 37, 23, kAlpha, {}},
      {"upside down", {4, 4, 60, 60, 0, 23, 37, 0, kWhite}, 37, 23, kAlpha, {}},
      {"part of the image, as a nine-slice centre", {2, 9, 62, 50, 12, 8, 24, 15, kWhite}, 37, 23, kAlpha, {}},
      {"fractional texels", {2, 9, 62, 50, 3.4f, 1.9f, 30.6f, 20.2f, kWhite}, 37, 23, kAlpha, {}},
      {"one texel column stretched", {2, 9, 62, 50, 5, 0, 5, 23, kWhite}, 37, 23, kAlpha, {}},
      {"clipped", {0, 0, 64, 64, 0, 0, 37, 23, {255, 200, 255, 200}}, 37, 23, kAlpha, SDL_Rect{13, 7, 30, 41}},
      {"beyond every edge", {-20.5f, -9.75f, 90.25f, 80.5f, 0, 0, 37, 23, kWhite}, 37, 23, kAlpha, {}},
      {"a 2 × 2 image", {0, 0, 64, 64, 0, 0, 2, 2, kWhite}, 2, 2, kAlpha, {}},
      {"a single texel", {5, 5, 20, 20, 0, 0, 1, 1, {255, 0, 255, 255}}, 1, 1, kAlpha, {}},
      {"an odd number of columns", {3, 3, 8, 40, 0, 0, 37, 23, kWhite}, 37, 23, kAlpha, {}},
      {"an opaque image", {-3.5f, 2.25f, 61.5f, 60.75f, 0, 0, 37, 23, kWhite}, 37, 23, kAlpha, {}, true},
      {"an opaque image, faded", {0, 0, 63, 64, 0, 0, 37, 23, {255, 255, 255, 140}}, 37, 23, kAlpha, {}, true},
      {"an opaque image, tinted", {0, 0, 64, 63, 0, 0, 37, 23, {40, 255, 255, 255}}, 37, 23, kAlpha, {}, true},
      {"an opaque image, additive", {1, 0, 64, 64, 0, 0, 37, 23, kWhite}, 37, 23, kAdd, {}, true},
      {"clear margins", {-3.5f, 2.25f, 61.5f, 60.75f, 0, 0, 37, 23, kWhite}, 37, 23, kAlpha, {}, false,
       PixelBox{9, 7, 30, 17}},
      {"clear margins, mirrored and tinted", {4, 4, 60, 60, 37, 23, 0, 0, {90, 255, 200, 170}}, 37, 23, kAlpha, {},
       false, PixelBox{9, 7, 30, 17}},
      {"clear margins, additive, clipped", {0, 0, 64, 64, 0, 0, 72, 128, kWhite}, 72, 128, kAdd, SDL_Rect{13, 7, 30, 41},
       false, PixelBox{18, 42, 58, 96}},
      {"every texel clear", {0, 0, 64, 64, 0, 0, 37, 23, kWhite}, 37, 23, kAlpha, {}, false, PixelBox{0, 0, 0, 0}},
  };
  unsigned seed = 1;
  // Each case gets its own seed, so its noise doesn't depend on what the cases before it drew,
  // though inserting a row shifts the seeds after it.
  for (const RasterCase& c : cases) expectSdlPixels(c, seed++);
}

TEST(RectRaster, DrawsWhatSdlDrawsForRandomRectangles) {
  // The fixed seed makes a failure repeat from run to run. The engine's numbers are set by the
  // standard but uniform_real_distribution's are not, so another standard library may produce
  // other rectangles.
  std::mt19937 random(20240611);
  auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto byte = [&] { return uint8_t(random()); };
  for (unsigned i = 0; i < 300; ++i) {
    // The remainders of i pick the features, so they combine differently from round to round.
    // Round 13, for example, is textured, additive and has an ink box, but no clip. A multiple of
    // 4 is plain and also even, so plain fills here are always alpha blended. Additive plain fills
    // are covered by the fixed table above.
    const bool textured = i % 4 != 0;
    const int w = textured ? 1 + int(random() % 90) : 0, h = textured ? 1 + int(random() % 90) : 0;
    const float x0 = between(-20, 60), y0 = between(-20, 60);
    Quad q{x0, y0, x0 + between(1, 80), y0 + between(1, 80), 0, 0, 0, 0, {byte(), byte(), byte(), byte()}};
    // The two ends of each texel range are drawn independently, so either may be the larger, and
    // mirrored and upside-down images turn up without a case of their own.
    if (textured) q = {q.x0, q.y0, q.x1, q.y1, between(0, float(w)), between(0, float(h)), between(0, float(w)),
                       between(0, float(h)), q.color};
    if (i % 3 == 0) q.color = kWhite;
    std::optional<SDL_Rect> clip;
    // A clip can start at 39 and be 40 wide, ending at 79, so some reach past the 64-pixel frame
    // and both sides have to cut them to it.
    if (i % 5 == 0) clip = SDL_Rect{int(random() % 40), int(random() % 40), 1 + int(random() % 40), 1 + int(random() % 40)};
    std::optional<PixelBox> ink;
    // A 40 × 30 image gets the box {10, 10, 32, 23}. The margins differ on the four sides, so a
    // mix-up of edges shows, and integer division leaves even a 1 × 1 image with its one texel
    // inside.
    if (textured && i % 3 == 1) ink = PixelBox{w / 4, h / 3, w - w / 5, h - h / 4};
    const RasterCase c{"random", q, w, h, i % 2 ? kAdd : kAlpha, clip, i % 7 == 0, ink};
    // All 300 cases share one name, so the round number is what identifies a failure.
    SCOPED_TRACE(i);
    expectSdlPixels(c, i);
  }
}

// Texels off the image, or a run of no pixels, are refused with a defined
// result: the frame is left as it was, and no texel is read.
TEST(RectRaster, RefusesTexelsOffTheImage) {
  const std::vector<uint8_t> background = noise(kSide, kSide, 3), texels = noise(4, 4, 4);
  const TexelImage image{texels.data(), 4, 4};
  // Texel ends are inclusive, so a 4 × 4 image has 0 to 3. Each quad puts a single end one step
  // outside, at 4 or -1, and the last does it with the rows running backwards.
  const RectQuad offImage[] = {{0, 0, 10, 10, 0, 4, 0, 3, kWhite}, {0, 0, 10, 10, -1, 3, 0, 3, kWhite},
                               {0, 0, 10, 10, 0, 3, 0, 4, kWhite}, {0, 0, 10, 10, 0, 3, 3, -1, kWhite}};
  for (const RectQuad& quad : offImage) {
    std::vector<uint8_t> frame = background;
    drawRectQuad({frame.data(), kSide, kSide, kSide * 4}, quad, &image, kAlpha, {0, 0, kSide, kSide});
    EXPECT_EQ(frame, background);
  }
  // The size is valid but there is no memory behind it, so the quad alone can't show that the draw
  // must be refused.
  const TexelImage noPixels{nullptr, 4, 4};
  std::vector<uint8_t> frame = background;
  drawRectQuad({frame.data(), kSide, kSide, kSide * 4}, {0, 0, 10, 10, 0, 3, 0, 3, kWhite}, &noPixels, kAlpha,
               {0, 0, kSide, kSide});
  EXPECT_EQ(frame, background);
  EXPECT_EQ(texelAt(0, 0, 3, 7), 3);
}

// Which vertex lists are rectangles, and the pixels and texels SDL gives them.
TEST(RectQuadOf, FindsUprightRectanglesOnly) {
  constexpr SDL_Color red{255, 0, 0, 255};
  auto vertex = [&](float x, float y, float u, float v) { return SDL_Vertex{{x, y}, red, {u, v}}; };
  const SDL_Vertex bl = vertex(-0.5f, 30.9f, 0, 1), br = vertex(20.5f, 30.9f, 1, 1), tr = vertex(20.5f, 10.2f, 1, 0),
                   tl = vertex(-0.5f, 10.2f, 0, 0);
  // Turns the position about (10, 20) and leaves the texture coordinates alone. That is why a
  // quarter turn isn't accepted as a rectangle: its sides are upright again, but u now runs along
  // the frame's y axis, which a RectQuad can't describe.
  auto rotated = [&](SDL_Vertex v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180, cx = 10, cy = 20;
    const float dx = v.position.x - cx, dy = v.position.y - cy;
    v.position = {cx + dx * std::cos(r) - dy * std::sin(r), cy + dx * std::sin(r) + dy * std::cos(r)};
    return v;
  };
  SDL_Vertex blue = tr;
  blue.color = {0, 0, 255, 255};
  SDL_Vertex offTexture = tr;
  offTexture.tex_coord.x = 1.5f;
  SDL_Vertex nowhere = tr;
  nowhere.position.x = std::nanf("");
  const SDL_Vertex flat = vertex(20.5f, 30.9f, 1, 0);  // the top-right corner pulled onto the bottom edge
  struct Case {
    const char* name;
    std::vector<SDL_Vertex> six;
    bool rectangle;
  };
  // Two triangles fill a rectangle only if they share a diagonal, and either diagonal will do. The
  // overlapping pair shares the bottom edge instead and leaves a wedge at the top uncovered,
  // though all four corners appear. The other refusals change a single property of an otherwise
  // good quad, so each one exercises its own check.
  const Case cases[] = {
      {"the nodes' order", {bl, br, tr, bl, tr, tl}, true},
      {"the other diagonal", {bl, br, tl, br, tr, tl}, true},
      {"rotated a little", {rotated(bl, 7), rotated(br, 7), rotated(tr, 7), rotated(bl, 7), rotated(tr, 7), rotated(tl, 7)}, false},
      {"turned a quarter, the image along the other axes",
       {rotated(bl, 90), rotated(br, 90), rotated(tr, 90), rotated(bl, 90), rotated(tr, 90), rotated(tl, 90)}, false},
      {"triangles overlapping, one corner bare", {bl, br, tr, bl, br, tl}, false},
      {"the same triangle twice", {bl, br, tr, bl, br, tr}, false},
      {"corners of two colours", {bl, br, blue, bl, blue, tl}, false},
      {"texture coordinates off the texture", {bl, br, offTexture, bl, offTexture, tl}, false},
      {"a corner not a number", {bl, br, nowhere, bl, nowhere, tl}, false},
      {"no height", {bl, br, flat, bl, flat, vertex(-0.5f, 30.9f, 0, 0)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rectQuadOf(c.six.data(), 10, 4).has_value(), c.rectangle);
  }
  // Corners truncate toward zero; texels too, the larger end one short of it.
  const std::optional<RectQuad> quad = rectQuadOf(cases[0].six.data(), 10, 4);
  ASSERT_TRUE(quad);
  // The left edge at -0.5 becomes 0, where rounding down would give -1. The others, 10.2, 20.5 and
  // 30.9, lose their fractions.
  EXPECT_EQ((std::vector<int>{quad->x0, quad->y0, quad->x1, quad->y1}), (std::vector<int>{0, 10, 20, 30}));
  // On a 10 × 4 texture, u = 1 is texel 10 and v = 1 is row 4. One less gives 9 and 3, the last
  // that exist.
  EXPECT_EQ((std::vector<int>{quad->u0, quad->u1, quad->v0, quad->v1}), (std::vector<int>{0, 9, 0, 3}));
  const SDL_Vertex mbl = vertex(-0.5f, 30.9f, 1, 1), mbr = vertex(20.5f, 30.9f, 0, 1), mtr = vertex(20.5f, 10.2f, 0, 0),
                   mtl = vertex(-0.5f, 10.2f, 1, 0);
  const SDL_Vertex mirrored[6] = {mbl, mbr, mtr, mbl, mtr, mtl};
  const std::optional<RectQuad> flipped = rectQuadOf(mirrored, 10, 4);
  ASSERT_TRUE(flipped);
  // Mirroring swaps the ends after the larger has been shortened: the result is 9 to 0, not 10 to
  // 1.
  EXPECT_EQ((std::vector<int>{flipped->u0, flipped->u1}), (std::vector<int>{9, 0}));
}

// The back end's own conversion: world points as they are (an identity view)
// and texture pixels scaled to 0..1.
std::vector<SDL_Vertex> asSdl(const std::vector<Vertex>& vertices, int w, int h) {
  const float du = w ? 1.0f / float(w) : 0, dv = h ? 1.0f / float(h) : 0;
  std::vector<SDL_Vertex> out;
  for (const Vertex& v : vertices)
    out.push_back({{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x * du, v.uv.y * dv}});
  return out;
}

// An upright quad in world points and texture pixels, or turned by `degrees` about its centre.
std::vector<Vertex> quadVertices(const Quad& q, float degrees = 0) {
  // At 0 degrees whole-number corners come back exactly: for 3 and 30 the centre is 16.5 and the
  // offset -13.5, which adds up to 3 again. The quads therefore stay upright and count as
  // rectangles. Any other angle used here tilts the sides.
  const float r = degrees * std::numbers::pi_v<float> / 180, cx = (q.x0 + q.x1) / 2, cy = (q.y0 + q.y1) / 2;
  auto corner = [&](float x, float y, float u, float v) {
    const float dx = x - cx, dy = y - cy;
    return Vertex{{cx + dx * std::cos(r) - dy * std::sin(r), cy + dx * std::sin(r) + dy * std::cos(r)},
                  {q.color.r, q.color.g, q.color.b, q.color.a}, {u, v}};
  };
  const Vertex bl = corner(q.x0, q.y1, q.u0, q.v1), br = corner(q.x1, q.y1, q.u1, q.v1);
  const Vertex tr = corner(q.x1, q.y0, q.u1, q.v0), tl = corner(q.x0, q.y0, q.u0, q.v0);
  return {bl, br, tr, bl, tr, tl};
}

// Puts several quads into one vertex list, so that a single draw call holds both rectangles and
// shapes that are not.
std::vector<Vertex> joined(std::initializer_list<std::vector<Vertex>> parts) {
  std::vector<Vertex> all;
  for (const std::vector<Vertex>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Rectangles drawn in memory, everything else by SDL, in the order given:
// the frame must be the one SDL alone draws. So must a window's renderer,
// which draws every call with SDL's triangles (here a software one too).
TEST(HeadlessRectangles, MixWithSdlTrianglesInTheirOrder) {
  constexpr int w = 37, h = 23;
  const size_t bytes = size_t(w) * h * 4;
  const std::vector<uint8_t> texels = noise(w, h, 5);
  struct Step {
    const char* name;
    std::vector<Vertex> vertices;
    bool textured;
    BlendMode blend;
    std::optional<Rect> clip;  // whole pixels, so both clip alike
  };
  const SDL_Color faded{255, 180, 120, 150};
  const std::vector<Vertex> triangle = {{{2, 2}, {0, 255, 0, 200}, {}}, {{60, 10}, {0, 255, 0, 200}, {}},
                                        {{20, 50}, {0, 255, 0, 200}, {}}};
  // The pieces overlap and most are translucent, so drawing them out of order changes the frame.
  // In the second step the turned quad sits between two rectangles within one call, so the call
  // has to be split without reordering it.
  const Step steps[] = {
      {"an image over the frame", quadVertices({0, 0, 64, 64, 0, 0, w, h, kWhite}), true, kAlpha, {}},
      {"rectangle, turned quad, rectangle in one call",
       joined({quadVertices({3, 3, 30, 20, 0, 0, w, h, faded}), quadVertices({20, 20, 50, 44, w, 0, 0, h, faded}, 20),
               quadVertices({33, 40, 61, 62, 5, 5, 20, 15, faded})}),
       true, kAlpha, {}},
      {"a turned plain quad", quadVertices({10, 30, 40, 50, 0, 0, 0, 0, {40, 90, 250, 160}}, 35), false, kAlpha, {}},
      {"a clipped additive rectangle", quadVertices({0, 0, 64, 64, 0, 0, w, h, {200, 255, 90, 200}}), true, kAdd,
       Rect(8, 16, 40, 24)},
      {"a lone triangle", triangle, false, kAlpha, {}},
  };
  const Color4B clear{10, 20, 30, 255};
  std::vector<uint8_t> cleared;
  // Fills the canvas with the colour beginFrame() clears to, so both sides start from the same
  // frame.
  for (int i = 0; i < kSide * kSide; ++i) cleared.insert(cleared.end(), {clear.r, clear.g, clear.b, clear.a});
  SdlCanvas sdl(cleared);
  sdl.useTexture(texels, w, h);
  for (const Step& step : steps) {
    const std::vector<SDL_Vertex> vertices = asSdl(step.vertices, step.textured ? w : 0, step.textured ? h : 0);
    // Under the identity view one world point is one pixel with y running down, so the clip's
    // numbers carry over unchanged.
    const SDL_Rect clip = step.clip ? SDL_Rect{int(step.clip->minX()), int(step.clip->minY()), int(step.clip->size.width),
                                               int(step.clip->size.height)}
                                    : SDL_Rect{};
    sdl.draw(vertices.data(), int(vertices.size()), step.textured, step.blend, step.clip ? &clip : nullptr);
  }

  // Declared before the targets so that it is destroyed after them: the window-style renderer
  // draws into this surface.
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> windowSurface(
      SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  struct Target {
    const char* name;
    std::unique_ptr<SdlRenderer> renderer;
    size_t bytesDrawn;  // in memory the turned quad needs SDL's own copy of the image too
  };
  // The image is 37 × 23 × 4 = 3404 bytes. The in-memory renderer ends at 6808, its own texels
  // plus SDL's copy, and the window's stays at 3404.
  Target targets[] = {{"in memory", SdlRenderer::createHeadless(kSide, kSide), 2 * bytes},
                      {"a window's", SdlRenderer::createForWindow(SDL_CreateSoftwareRenderer(windowSurface.get())), bytes}};
  for (Target& target : targets) {
    SCOPED_TRACE(target.name);
    SdlRenderer& renderer = *target.renderer;
    renderer.setViewTransform({});
    RefPtr<Texture> texture = renderer.createTexture(texels.data(), w, h);
    ASSERT_TRUE(texture);
    // Checked before any drawing: the second copy is made only when a shape first needs SDL, so
    // both targets start with one.
    EXPECT_EQ(renderer.textureBytes(), bytes);
    renderer.beginFrame(clear);
    for (const Step& step : steps) {
      if (step.clip) renderer.pushClip(*step.clip);
      renderer.drawTriangles(step.textured ? texture.get() : nullptr, step.vertices.data(), int(step.vertices.size()),
                             step.blend);
      if (step.clip) renderer.popClip();
    }
    renderer.endFrame();
    std::vector<uint8_t> ours;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer.readPixels(ours, width, height));
    // No allowance is needed, even on aarch64: the translucent plain shapes among the steps are a
    // turned quad and a triangle, which SDL draws on both sides.
    EXPECT_TRUE(samePixels(ours, sdl.pixels()));
    EXPECT_EQ(renderer.textureBytes(), target.bytesDrawn);
    // Dropping this reference isn't enough on its own, as the pool may still hold one. Only after
    // the drain must the count of bytes be back to 0, with SDL's copy gone too.
    texture = nullptr;
    pool::drain();
    EXPECT_EQ(renderer.textureBytes(), 0u);
  }
}

// The clear is left out only when the first draw covers every pixel with an
// opaque one; each case follows a frame of another colour, so a clear left
// out wrongly shows that frame through.
TEST(HeadlessRectangles, TheClearShowsWhereTheFirstDrawLetsItThrough) {
  constexpr int w = 37, h = 23;
  const std::vector<uint8_t> opaqueTexels = noise(w, h, 8, true), clearTexels = noise(w, h, 9);
  auto renderer = SdlRenderer::createHeadless(kSide, kSide);
  ASSERT_TRUE(renderer);
  renderer->setViewTransform({});
  RefPtr<Texture> opaque = renderer->createTexture(opaqueTexels.data(), w, h);
  RefPtr<Texture> seeThrough = renderer->createTexture(clearTexels.data(), w, h);
  const Quad frame{0, 0, kSide, kSide, 0, 0, w, h, kWhite};
  // `faded` covers every pixel but none fully, and `part` is opaque but leaves columns 40 to 63
  // bare. Each fails one half of the condition for skipping the clear.
  Quad faded = frame, part = frame;
  faded.color.a = 200;
  part.x1 = 40;
  const Quad plain{0, 0, kSide, kSide, 0, 0, 0, 0, {90, 200, 10, 255}};
  Quad halfPlain = plain;
  halfPlain.color.a = 128;
  struct Case {
    const char* name;
    std::vector<Vertex> vertices;  // none: nothing drawn
    const Texture* texture;
    BlendMode blend;
    std::optional<Rect> clip;
  };
  // Only the opaque image and the opaque plain colour, unclipped and alpha blended over the whole
  // frame, hide the clear completely. In the other cases it shows through or beside the drawing,
  // or is added to by it. The textures are raw pointers here, kept alive by the two RefPtrs above.
  const Case cases[] = {
      {"an opaque image over the frame", quadVertices(frame), opaque.get(), kAlpha, {}},
      {"an image with clear texels over the frame", quadVertices(frame), seeThrough.get(), kAlpha, {}},
      {"an opaque image, faded", quadVertices(faded), opaque.get(), kAlpha, {}},
      {"an opaque image, clipped", quadVertices(frame), opaque.get(), kAlpha, Rect(4, 4, 50, 50)},
      {"an opaque image, additive", quadVertices(frame), opaque.get(), kAdd, {}},
      {"an opaque image over part of the frame", quadVertices(part), opaque.get(), kAlpha, {}},
      {"an opaque plain colour over the frame", quadVertices(plain), nullptr, kAlpha, {}},
      {"a plain colour at half opacity", quadVertices(halfPlain), nullptr, kAlpha, {}},
      {"a turned quad", quadVertices(frame, 30), opaque.get(), kAlpha, {}},
      {"nothing", {}, nullptr, kAlpha, {}},
  };
  const Color4B clear{10, 20, 30, 255};
  std::vector<uint8_t> cleared;
  for (int i = 0; i < kSide * kSide; ++i) cleared.insert(cleared.end(), {clear.r, clear.g, clear.b, clear.a});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer->beginFrame({250, 0, 250, 255});  // the frame before, in another colour
    renderer->endFrame();
    renderer->beginFrame(clear);
    if (c.clip) renderer->pushClip(*c.clip);
    if (!c.vertices.empty()) renderer->drawTriangles(c.texture, c.vertices.data(), int(c.vertices.size()), c.blend);
    if (c.clip) renderer->popClip();
    renderer->endFrame();
    std::vector<uint8_t> ours;
    int width = 0, height = 0;
    ASSERT_TRUE(renderer->readPixels(ours, width, height));

    SdlCanvas sdl(cleared);
    const bool textured = c.texture != nullptr;
    // Cases without a texture upload the see-through image too, but `textured` is false for them,
    // so it isn't drawn.
    sdl.useTexture(c.texture == opaque.get() ? opaqueTexels : clearTexels, w, h);
    const std::vector<SDL_Vertex> vertices = asSdl(c.vertices, textured ? w : 0, textured ? h : 0);
    const SDL_Rect clip = c.clip ? SDL_Rect{int(c.clip->minX()), int(c.clip->minY()), int(c.clip->size.width),
                                            int(c.clip->size.height)}
                                 : SDL_Rect{};
    if (!vertices.empty()) sdl.draw(vertices.data(), int(vertices.size()), textured, c.blend, c.clip ? &clip : nullptr);
    // With nothing drawn there is no first vertex to read. Opaque white stands in and selects the
    // exact comparison.
    const SDL_Color color = vertices.empty() ? kWhite : vertices[0].color;
    const bool plainFill = isTranslucentPlainFill(textured, c.blend, color);
    EXPECT_TRUE(samePixels(ours, sdl.pixels(), plainFill ? kSdlPlainBlendAbove : 0));
  }
}

// SDL's own triangles sample a frame-sized image wrongly in the lower-right
// half (its arithmetic runs out of range; larger ones crash it). A full-screen
// background drawn as a rectangle samples every row and column alike.
TEST(HeadlessRectangles, AFrameSizedImageDrawsWhole) {
  constexpr int w = 720, h = 1280, frameW = 700, frameH = 1244;
  // Each texel names its own column and row.
  std::vector<uint8_t> texels;
  // Red and green hold the low eight bits of the column and row, and blue holds the next four of
  // each. Column 700 and row 1244 give red 188, green 220 and blue 2 | 4 << 4 = 66. This tells
  // positions up to 4095 apart.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) texels.insert(texels.end(), {uint8_t(x), uint8_t(y), uint8_t(x >> 8 | (y >> 8) << 4), 255});
  auto renderer = SdlRenderer::createHeadless(frameW, frameH);
  ASSERT_TRUE(renderer);
  renderer->setViewTransform({});
  Texture* texture = renderer->createTexture(texels.data(), w, h);
  ASSERT_TRUE(texture);
  renderer->beginFrame({0, 0, 0, 255});
  const std::vector<Vertex> quad = quadVertices({0, 0, frameW, frameH, 0, 0, w, h, kWhite});
  renderer->drawTriangles(texture, quad.data(), 6, BlendMode::Alpha);
  renderer->endFrame();
  std::vector<uint8_t> frame;
  int width = 0, height = 0;
  ASSERT_TRUE(renderer->readPixels(frame, width, height));
  // Undoes the packing: red 188 with a low blue nibble of 2 is 188 + 512 = 700. It relies on each
  // pixel being one whole texel. An even mix of columns 255 and 256 would read as roughly 127 and
  // break the rising order checked below.
  auto column = [&](int x, int y) { const uint8_t* p = &frame[(size_t(y) * frameW + x) * 4]; return p[0] | (p[2] & 15) << 8; };
  auto row = [&](int x, int y) { const uint8_t* p = &frame[(size_t(y) * frameW + x) * 4]; return p[1] | (p[2] >> 4) << 8; };
  // Every pixel must name the same column as the top row does and the same row as the left column
  // does, so a fault in only one of the two triangles' halves can't pass. FAIL returns at the
  // first mismatch.
  for (int y = 0; y < frameH; ++y)
    for (int x = 0; x < frameW; ++x)
      if (column(x, y) != column(x, 0) || row(x, y) != row(0, y)) FAIL() << "pixel (" << x << ", " << y << ")";
  // Shrinking 720 columns to 700 skips some, so the order may jump but must not go back.
  for (int x = 1; x < frameW; ++x) ASSERT_LE(column(x - 1, 0), column(x, 0));
  for (int y = 1; y < frameH; ++y) ASSERT_LE(row(0, y - 1), row(0, y));
  EXPECT_EQ(column(0, 0), 0);
  // The last column may fall one short of the image's edge: 718 or 719 passes, and 1278 or 1279
  // for the rows.
  EXPECT_GE(column(frameW - 1, 0), w - 2);
  EXPECT_GE(row(0, frameH - 1), h - 2);
  // The texture is held here by a plain pointer and left to the pool, so the drain comes after the
  // last use and while the renderer still exists.
  pool::drain();
}

}  // namespace
}  // namespace engine::testing
