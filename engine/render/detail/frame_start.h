// Headless frames mostly begin with the draws the frame before began with:
// a background, panels, a title. Drawing them again costs far more than
// copying the pixels they left, so the frame as it stood after the start it
// shared with the frame before is kept, and put back when a later frame
// starts with the same draws. Nothing here draws: the renderer does, when
// told to, so the pixels are the same as without keeping.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/detail/rect_raster.h"
#include "engine/renderer.h"

namespace engine {

class SdlTexture;

// One draw into memory: everything its pixels depend on, as the memory
// target sees it (vertices in output pixels, the clip in force).
struct FrameDraw {
  // Drawn only within the frame that made it; later frames compare serials alone.
  const SdlTexture* texture = nullptr;
  uint64_t serial = 0;  // the texture's pixels; 0 for plain colour
  BlendMode blend = BlendMode::Alpha;
  std::optional<PixelBox> clip;  // none: the whole frame
  std::vector<SDL_Vertex> vertices;
};

// Same pixels from the same pixels before: same texture, blend, clip and vertex bytes.
bool sameDraw(const FrameDraw& a, const FrameDraw& b);

class FrameStart {
 public:
  enum class Step {
    Hold,     // the draw repeats the kept start: hold it back
    Restore,  // it completes the kept start: put the kept pixels back instead
    Draw,     // draw it now, after any draws still held (takeHeld)
  };

  void beginFrame(Color4B clear, int width, int height);
  Step offer(const FrameDraw& draw);
  // Draws held back that must be drawn after all, in their order: the frame
  // left the kept start, or ended before completing it.
  std::vector<const FrameDraw*> takeHeld();
  // Once a draw is drawn: whether the frame as it stands now is to be kept.
  bool keepDue() const { return keepAfter_ != 0 && keepAfter_ == current_.size() && held_ == 0; }
  void keep(const PixelBuffer& frame);
  // Puts the kept pixels back where the frame may have changed since it
  // last held them: often only where the frame before drew after its start.
  void restore(const PixelBuffer& frame);
  // After the held draws are drawn: plans what the next frame may keep.
  void endFrame();

  // How many draws the kept pixels stood in for this frame.
  size_t restoredDraws() const { return restoredDraws_; }

 private:
  PixelBox boundsOf(const FrameDraw& draw) const;  // the pixels it may change
  void drawn(size_t draw);  // the renderer draws current_[draw] for real

  std::vector<FrameDraw> current_, last_;
  Color4B lastClear_;
  std::vector<PixelBox> bounds_;  // the pixels each draw of current_ may change
  size_t held_ = 0;            // leading draws of current_ not drawn yet
  bool matching_ = false;      // every draw so far repeats the kept start
  size_t keepAfter_ = 0;       // keep the frame after this many draws; 0 for not
  size_t restoredDraws_ = 0;
  // Where the frame's pixels may differ from the kept ones; empty: nowhere.
  PixelBox changed_{0, 0, 0, 0};
  Color4B clear_;
  int width_ = 0, height_ = 0;

  std::vector<FrameDraw> kept_;  // the draws the kept pixels are the outcome of
  Color4B keptClear_;
  std::vector<uint8_t> keptPixels_;  // rows packed, width_ * 4 bytes each
};

}  // namespace engine
