// The SDL back end drawing into memory, for headless runs: a software
// renderer on a surface of our own. Upright rectangles (nearly everything a
// frame holds) are drawn by our own code to the pixels SDL would give them
// (rect_quad.h, rect_raster.h), since SDL's software triangles cost some
// 20 ns a pixel and a frame-sized one comes out wrong; the other triangles go
// to SDL in runs, in their order. A frame that starts with the draws the frame
// before started with gets their pixels copied back instead (frame_start.h).
// The clear waits for the first draw that needs it, as a first draw often
// covers the whole frame.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/detail/frame_start.h"
#include "engine/render/detail/rect_raster.h"
#include "engine/render/sdl_renderer.h"

struct SDL_Surface;

namespace engine {

class MemoryRenderer final : public SdlRenderer {
 public:
  // width × height pixels, a size fixed for its life; null (with a log line)
  // when SDL cannot make the surface or its renderer.
  static std::unique_ptr<MemoryRenderer> create(int width, int height);
  ~MemoryRenderer() override;

  // Whether a frame that starts with the draws the frame before started with
  // may copy back the pixels they left instead (on unless turned off; the
  // pixels are the same either way).
  void keepFrameStarts(bool on);
  size_t keptDrawsLastFrame() const override { return keptDrawsLastFrame_; }

 private:
  MemoryRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  void clearFrame(Color4B clear) override;
  void finishFrame() override;
  void drawVertices(const SdlTexture* texture, const std::vector<SDL_Vertex>& vertices, BlendMode blend) override;
  Texture* makeTexture(const uint8_t* rgba, const SharedPixels& shared, int width, int height,
                       std::optional<PixelBox> ink) override;

  void drawHeld();
  void drawInMemory(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend);
  void drawBySdl(const SdlTexture* texture, const SDL_Vertex* vertices, int count, BlendMode blend);
  void drawRect(const RectQuad& quad, const SdlTexture* texture, BlendMode blend);
  bool coversFrame(const RectQuad& quad, PixelBox clip, const SdlTexture* texture, BlendMode blend) const;
  void settleClear();
  PixelBuffer frameBuffer();

  SDL_Surface* surface_;  // what the software renderer draws into
  bool sdlDrawPending_ = false;  // SDL may still hold drawing the memory must see first
  std::optional<Color4B> pendingClear_;  // the frame's clear, until a draw needs it
  std::unique_ptr<FrameStart> frameStart_;  // unless turned off
  size_t keptDrawsLastFrame_ = 0;
};

}  // namespace engine
