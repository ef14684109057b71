/*
 * Recognises a frame that opens with the same draws as a kept one, so those pixels can be copied
 * back instead of drawn again. A frame runs from beginFrame through one offer per draw, in drawing
 * order, to endFrame. While the draws match kept_, offer holds them back, and the last match asks
 * for a restore. endFrame compares the frame with the one before it to decide whether their common
 * start is worth keeping.
 */
#include "engine/render/frame_start.h"

#include <algorithm>
#include <cstring>

namespace engine {

static bool sameClip(const std::optional<PixelBox>& a, const std::optional<PixelBox>& b) {
  if (!a || !b) return !a && !b;
  return a->x0 == b->x0 && a->y0 == b->y0 && a->x1 == b->x1 && a->y1 == b->y1;
}

bool sameDraw(const FrameDraw& a, const FrameDraw& b) {
  // The vertex counts are compared first so memcmp stays inside both arrays. Comparing bytes is
  // strict: 0.0 and -0.0 differ, which costs only a redraw.
  return a.serial == b.serial && a.blend == b.blend && sameClip(a.clip, b.clip) &&
         a.vertices.size() == b.vertices.size() &&
         std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SDL_Vertex)) == 0;
}

void FrameStart::beginFrame(Color4B clear, int width, int height) {
  // Kept pixels are packed for the old size, so they cannot be copied into a frame of another.
  if (width != width_ || height != height_) {
    last_.clear();
    kept_.clear();
    keptPixels_.clear();
    keepAfter_ = 0;
  }
  width_ = width;
  height_ = height;
  clear_ = clear;
  current_.clear();
  areas_.clear();
  held_ = 0;
  restoredDraws_ = 0;
  // The clear colour lies under every draw, so a different one rules out the kept pixels even when
  // all draws match.
  matching_ = !kept_.empty() && keptClear_ == clear;
}

FrameStart::Step FrameStart::offer(const FrameDraw& draw) {
  const size_t i = current_.size();
  current_.push_back(draw);
  areas_.push_back(areaOf(draw));
  if (!matching_) return Step::Draw;
  // The index stays in range because matching_ goes false at the last kept draw. With three kept
  // draws, the offers answer Hold, Hold, Restore, then Draw for the rest.
  if (!sameDraw(draw, kept_[i])) {
    matching_ = false;  // the draws held so far are still held: takeHeld gives them
    return Step::Draw;
  }
  if (i + 1 < kept_.size()) {
    held_ = i + 1;
    return Step::Hold;
  }
  matching_ = false;
  held_ = 0;
  restoredDraws_ = kept_.size();
  return Step::Restore;
}

// The pointers lead into current_, so they must be used before the next offer, which may move its
// elements.
std::vector<const FrameDraw*> FrameStart::takeHeld() {
  std::vector<const FrameDraw*> held;
  for (size_t k = 0; k < held_; ++k) held.push_back(&current_[k]);
  held_ = 0;
  matching_ = false;
  return held;
}

// Must be called while the frame shows exactly the draws offered so far, since all of current_ is
// stored as what made these pixels.
void FrameStart::keep(const PixelBuffer& frame) {
  const size_t rowBytes = size_t(width_) * 4;
  keptPixels_.resize(rowBytes * size_t(height_));
  for (int y = 0; y < height_; ++y)
    std::memcpy(keptPixels_.data() + rowBytes * size_t(y), frame.pixels + size_t(frame.pitch) * size_t(y), rowBytes);
  kept_ = current_;
  keptClear_ = clear_;
  keepAfter_ = 0;
}

void FrameStart::restore(const PixelBuffer& frame) const {
  const size_t rowBytes = size_t(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::memcpy(frame.pixels + size_t(frame.pitch) * size_t(y), keptPixels_.data() + rowBytes * size_t(y), rowBytes);
}

void FrameStart::endFrame() {
  size_t common = 0;
  if (clear_ == lastClear_)
    while (common < current_.size() && common < last_.size() && sameDraw(current_[common], last_[common])) ++common;
  double area = 0;
  for (size_t k = 0; k < common; ++k) area += areas_[k];
  // Copying the kept frame back costs about as much as drawing one frame's
  // area of opaque pixels; a start that draws less is cheaper to draw again.
  const bool worth = common > 0 && area >= double(width_) * double(height_);
  bool alreadyKept = kept_.size() == common && keptClear_ == clear_;
  for (size_t k = 0; alreadyKept && k < common; ++k) alreadyKept = sameDraw(kept_[k], current_[k]);
  // A start kept before and no longer shared is dropped, so the next frame
  // draws from scratch and can keep the new one.
  if (!alreadyKept) kept_.clear();
  if (!worth) keptPixels_ = {};
  // If five draws are kept but the last two frames share only three, the five are dropped and,
  // when worth it, keepAfter_ becomes 3.
  keepAfter_ = worth && !alreadyKept ? common : 0;
  last_ = std::move(current_);
  lastClear_ = clear_;
  current_.clear();
}

// Estimates cost as the bounding box of the vertices cut to the clip, or to the frame without one.
// In a 100 x 100 frame, a square from -20 to 50 on both axes counts 50 x 50 = 2500.
double FrameStart::areaOf(const FrameDraw& draw) const {
  if (draw.vertices.empty()) return 0;
  float x0 = draw.vertices[0].position.x, x1 = x0, y0 = draw.vertices[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : draw.vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  float left = 0, top = 0, right = float(width_), bottom = float(height_);
  if (draw.clip) {
    left = float(draw.clip->x0), top = float(draw.clip->y0);
    right = float(draw.clip->x1), bottom = float(draw.clip->y1);
  }
  const float w = std::min(x1, right) - std::max(x0, left), h = std::min(y1, bottom) - std::max(y0, top);
  return w > 0 && h > 0 ? double(w) * double(h) : 0;
}

}  // namespace engine
