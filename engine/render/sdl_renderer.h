// The SDL2 back end of the drawing contract. One class serves both targets:
// a window's SDL_Renderer handed over by the desktop shell, or a software
// renderer drawing into a memory surface for headless runs (no display, no
// SDL_Init needed). Triangles go through SDL_RenderGeometry, so any affine
// transform, tint and opacity is drawn exactly as the node tree asks. In
// memory, upright rectangles (nearly everything a frame holds) are drawn by
// our own code instead, to the pixels SDL would give them: SDL's software
// triangles cost some 20 ns a pixel, and a frame-sized one comes out wrong.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class FrameStart;
class SdlRenderer;
struct PixelBuffer;
struct RectQuad;

class SdlTexture : public Texture {
 public:
  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  bool isAlive() const { return owner_ != nullptr; }  // false once its renderer is gone

 private:
  friend class SdlRenderer;
  SdlTexture(SdlRenderer* owner, SDL_Texture* handle, SharedPixels pixels, int width, int height,
             std::optional<PixelBox> ink);
  ~SdlTexture() override;

  SdlRenderer* owner_;  // null once the renderer is gone
  // A window's texture is made at once; one in memory only when triangles
  // other than rectangles first need it, since the rectangle code reads `pixels_`.
  mutable SDL_Texture* handle_;
  SharedPixels pixels_;  // RGBA8, in memory only; null for a window's
  mutable std::optional<bool> opaque_;  // every one of `pixels_` has alpha 255; found when first asked
  std::optional<PixelBox> ink_;  // holds every one of `pixels_` that is not clear, when known
  int width_, height_;
  uint64_t serial_;  // no two textures of a run share one, so draws compare by it
};

class SdlRenderer : public Renderer {
 public:
  // Draws into memory at width × height pixels, a size fixed for its life;
  // null (with a log line) when SDL cannot.
  static std::unique_ptr<SdlRenderer> createHeadless(int width, int height);
  // Draws through a window's renderer; takes ownership of it.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Renderer* renderer);
  ~SdlRenderer() override;

  Size outputPixels() const override;
  // Output pixels have their origin at the top-left and y down, so the
  // transform includes the flip (see `pixelViewTransform`).
  void setViewTransform(const AffineTransform& worldToPixels) override { view_ = worldToPixels; }
  const AffineTransform& viewTransform() const { return view_; }

  void beginFrame(Color4B clear) override;
  void endFrame() override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendMode blend) override;
  void drawLine(Vec2 from, Vec2 to, float width, Color4B color) override;
  void pushClip(const Rect& world) override;
  void popClip() override;
  Texture* createTexture(const uint8_t* rgba, int width, int height) override;
  Texture* shareTexture(const SharedPixels& rgba, int width, int height, std::optional<PixelBox> ink) override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool keepLastFrame() override;

  // Bytes of pixel data held for live textures (the engine's main memory cost).
  size_t textureBytes() const { return textureBytes_; }
  int drawCallsLastFrame() const { return drawCallsLastFrame_; }

  // In memory, whether a frame that starts with the draws the frame before
  // started with may copy back the pixels they left instead (on unless
  // turned off; the pixels are the same either way).
  void keepFrameStarts(bool on);
  // How many draws of the last frame such a copy stood in for.
  size_t keptDrawsLastFrame() const { return keptDrawsLastFrame_; }

 private:
  friend class SdlTexture;
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  void forget(SdlTexture* texture);
  void applyClip();
  std::optional<PixelBox> clipBox() const;  // the clip in force, in output pixels; none: the whole frame
  void drawOrHold(const SdlTexture* texture, const std::vector<SDL_Vertex>& vertices, BlendMode blend);
  void drawHeld();
  void drawInMemory(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend);
  void drawGeometry(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend);
  void drawRect(const RectQuad& quad, const SdlTexture* texture, BlendMode blend);
  bool coversFrame(const RectQuad& quad, PixelBox clip, const SdlTexture* texture, BlendMode blend) const;
  void settleClear();
  PixelBuffer frameBuffer();
  SDL_Texture* handleOf(const SdlTexture& texture);
  SDL_Texture* makeHandle(const uint8_t* rgba, int width, int height);
  Texture* adopt(SDL_Texture* handle, SharedPixels pixels, int width, int height, std::optional<PixelBox> ink);

  struct PixelRect { int x, y, w, h; };

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // headless target; null for a window
  AffineTransform view_;
  std::vector<PixelRect> clips_;
  bool sdlDrawPending_ = false;  // SDL may still hold drawing the memory must see first
  std::optional<Color4B> pendingClear_;  // in memory: the frame's clear, until a draw needs it
  std::unique_ptr<FrameStart> frameStart_;  // in memory, unless turned off
  size_t keptDrawsLastFrame_ = 0;
  std::vector<SdlTexture*> textures_;
  size_t textureBytes_ = 0;
  int drawCalls_ = 0, drawCallsLastFrame_ = 0;
};

// World (design points, y up) to output pixels (y down): the uniform scale
// and the visible origin of the design area, which maps to the lower-left
// corner of the output.
AffineTransform pixelViewTransform(Size outputPixels, float scale, Vec2 visibleOrigin);

}  // namespace engine
