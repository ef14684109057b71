// The SDL2 back end of the drawing contract, for two targets: a window's
// SDL_Renderer handed over by the desktop shell, or a software renderer
// drawing into memory for headless runs (no display, no SDL_Init needed).
// Triangles go through SDL_RenderGeometry, so any affine transform, tint and
// opacity is drawn exactly as the node tree asks; in memory, upright
// rectangles (nearly everything a frame holds) are drawn by our own code
// instead, to the pixels SDL would give them. This class holds what both
// targets share: the clips, the textures made here, the frame's counts and
// its read-back; each target draws, clears and shows in its own class
// (detail/window_renderer.h, detail/memory_renderer.h).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlTexture;

class SdlRenderer : public Renderer {
 public:
  // Draws into memory at width × height pixels, a size fixed for its life;
  // null (with a log line) when SDL cannot.
  static std::unique_ptr<SdlRenderer> createHeadless(int width, int height);
  // Draws through a window's renderer; takes ownership of it.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Size outputPixels() const override;
  // Output pixels have their origin at the top-left and y down, so the
  // transform includes the flip (see `pixelViewTransform`).
  void setViewTransform(const AffineTransform& worldToPixels) override { view_ = worldToPixels; }

  void beginFrame(Color4B clear) override;
  void endFrame() override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendMode blend) override;
  void drawLine(Vec2 from, Vec2 to, float width, Color4B color) override;
  void pushClip(const Rect& world) override;
  void popClip() override;
  Texture* createTexture(const uint8_t* rgba, int width, int height) override;
  Texture* shareTexture(const SharedPixels& rgba, int width, int height, std::optional<PixelBox> ink) override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  // After the GL context was lost and made anew (SDL's render-device-reset
  // event), every SDL texture went with it: each texture made here is let
  // go of, and every image, which the engine keeps in memory, is uploaded
  // again when it is next drawn (TextureCache::uploadAll does it at once).
  void deviceReset();

  // Bytes of pixel data held for live textures (the engine's main memory cost).
  size_t textureBytes() const { return textureBytes_; }
  int drawCallsLastFrame() const { return drawCallsLastFrame_; }
  // How many draws of the last frame kept pixels stood in for (in memory,
  // where a frame that starts as the frame before did is copied back).
  virtual size_t keptDrawsLastFrame() const { return 0; }

 protected:
  explicit SdlRenderer(SDL_Renderer* renderer);
  // Lets go of every texture and destroys the SDL renderer; a target whose
  // SDL renderer draws into something of its own calls it before freeing that.
  void destroyRenderer();

  // What each target does for itself.
  virtual void clearFrame(Color4B clear) = 0;
  virtual void finishFrame() {}  // the frame's last drawing, before captures read it
  virtual void showFrame() {}    // after the captures
  // Triangles already in output pixels, texture coordinates 0..1; a multiple of three, at least three.
  virtual void drawVertices(const SdlTexture* texture, const std::vector<SDL_Vertex>& vertices, BlendMode blend) = 0;
  // A texture of width × height pixels from `rgba`; `shared`, when not null,
  // holds the same pixels for a target that keeps them; `ink` as for shareTexture.
  virtual Texture* makeTexture(const uint8_t* rgba, const SharedPixels& shared, int width, int height,
                               std::optional<PixelBox> ink) = 0;

  // Draws through SDL; false when the texture has no SDL copy and none can be
  // made. `opaque` (opaque texels, opaque vertices, alpha blending) copies
  // without blending: the same pixels, with no read of what lies below.
  bool drawGeometry(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend,
                    bool opaque = false);
  SDL_Texture* makeHandle(const uint8_t* rgba, int width, int height);
  // Registers a texture made from an SDL texture and/or pixels kept in memory.
  Texture* adopt(SDL_Texture* handle, SharedPixels pixels, int width, int height, std::optional<PixelBox> ink);

  // The clips in force in output pixels, innermost last; none: the whole frame.
  const std::vector<PixelBox>& clips() const { return clips_; }
  void setClips(std::vector<PixelBox> clips);
  std::optional<PixelBox> clipBox() const;  // the innermost

  SDL_Renderer* sdl() const { return renderer_; }

 private:
  friend class SdlTexture;
  void forget(SdlTexture* texture);
  SDL_Texture* handleOf(const SdlTexture& texture);
  void applyClip();

  SDL_Renderer* renderer_;
  AffineTransform view_;
  std::vector<PixelBox> clips_;
  std::vector<SdlTexture*> textures_;
  size_t textureBytes_ = 0;
  int drawCalls_ = 0, drawCallsLastFrame_ = 0;
};

// World (design points, y up) to output pixels (y down): the uniform scale
// and the visible origin of the design area, which maps to the lower-left
// corner of the output.
AffineTransform pixelViewTransform(Size outputPixels, float scale, Vec2 visibleOrigin);

}  // namespace engine
