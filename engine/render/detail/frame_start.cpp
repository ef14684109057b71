#include "engine/render/detail/frame_start.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

static bool sameClip(const std::optional<PixelBox>& a, const std::optional<PixelBox>& b) {
  if (!a || !b) return !a && !b;
  return a->x0 == b->x0 && a->y0 == b->y0 && a->x1 == b->x1 && a->y1 == b->y1;
}

bool sameDraw(const FrameDraw& a, const FrameDraw& b) {
  return a.serial == b.serial && a.blend == b.blend && sameClip(a.clip, b.clip) &&
         a.vertices.size() == b.vertices.size() &&
         std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SDL_Vertex)) == 0;
}

void FrameStart::beginFrame(Color4B clear, int width, int height) {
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
  bounds_.clear();
  held_ = 0;
  restoredDraws_ = 0;
  matching_ = !kept_.empty() && keptClear_ == clear;
}

FrameStart::Step FrameStart::offer(const FrameDraw& draw) {
  const size_t i = current_.size();
  current_.push_back(draw);
  bounds_.push_back(boundsOf(draw));
  if (matching_ && sameDraw(draw, kept_[i])) {
    if (i + 1 < kept_.size()) {
      held_ = i + 1;
      return Step::Hold;
    }
    matching_ = false;
    held_ = 0;
    restoredDraws_ = kept_.size();
    return Step::Restore;
  }
  matching_ = false;  // the draws held so far are still held: takeHeld gives them
  drawn(i);
  return Step::Draw;
}

// The kept start outlives a frame only when the frame put it back or kept it
// anew, so the draws since the last of those are all that can have changed
// the frame since it held the kept pixels (its clear, if any, came first).
void FrameStart::drawn(size_t draw) { changed_ = unite(changed_, bounds_[draw]); }

std::vector<const FrameDraw*> FrameStart::takeHeld() {
  std::vector<const FrameDraw*> held;
  for (size_t k = 0; k < held_; ++k) {
    held.push_back(&current_[k]);
    drawn(k);
  }
  held_ = 0;
  matching_ = false;
  return held;
}

void FrameStart::keep(const PixelBuffer& frame) {
  const size_t rowBytes = size_t(width_) * 4;
  keptPixels_.resize(rowBytes * size_t(height_));
  for (int y = 0; y < height_; ++y)
    std::memcpy(keptPixels_.data() + rowBytes * size_t(y), frame.pixels + size_t(frame.pitch) * size_t(y), rowBytes);
  kept_ = current_;
  keptClear_ = clear_;
  keepAfter_ = 0;
  changed_ = {0, 0, 0, 0};
}

void FrameStart::restore(const PixelBuffer& frame) {
  const PixelBox changed = std::exchange(changed_, PixelBox{0, 0, 0, 0});
  if (changed.empty()) return;
  const size_t rowBytes = size_t(width_) * 4, left = 4 * size_t(changed.x0);
  const size_t bytes = 4 * size_t(changed.x1 - changed.x0);
  for (int y = changed.y0; y < changed.y1; ++y)
    std::memcpy(frame.pixels + size_t(frame.pitch) * size_t(y) + left, keptPixels_.data() + rowBytes * size_t(y) + left,
                bytes);
}

void FrameStart::endFrame() {
  size_t common = 0;
  if (clear_ == lastClear_)
    while (common < current_.size() && common < last_.size() && sameDraw(current_[common], last_[common])) ++common;
  double area = 0;
  for (size_t k = 0; k < common; ++k) {
    const PixelBox& b = bounds_[k];
    area += double(b.x1 - b.x0) * double(b.y1 - b.y0);
  }
  // Keeping costs a copy of the whole frame and its memory; a start that
  // draws less than one frame's area is cheap enough to draw again.
  const bool worth = common > 0 && area >= double(width_) * double(height_);
  bool alreadyKept = kept_.size() == common && keptClear_ == clear_;
  for (size_t k = 0; alreadyKept && k < common; ++k) alreadyKept = sameDraw(kept_[k], current_[k]);
  // A start kept before and no longer shared is dropped, so the next frame
  // draws from scratch and can keep the new one.
  if (!alreadyKept) kept_.clear();
  if (!worth) keptPixels_ = {};
  keepAfter_ = worth && !alreadyKept ? common : 0;
  last_ = std::move(current_);
  lastClear_ = clear_;
  current_.clear();
}

PixelBox FrameStart::boundsOf(const FrameDraw& draw) const {
  if (draw.vertices.empty()) return {0, 0, 0, 0};
  const PixelBox frame{0, 0, width_, height_};
  const PixelBox within = intersection(draw.clip.value_or(frame), frame);
  if (within.empty()) return {0, 0, 0, 0};
  const auto [left, top, right, bottom] = within;
  float x0 = draw.vertices[0].position.x, x1 = x0, y0 = draw.vertices[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : draw.vertices) {
    // A position that is no number may reach anywhere the clip lets it.
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return {left, top, right, bottom};
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // A pixel beyond the vertices on each side: edges are sampled at pixel centres.
  auto whole = [](float v, int lo, int hi) { return int(std::clamp(v, float(lo), float(hi))); };
  return {whole(std::floor(x0) - 1, left, right), whole(std::floor(y0) - 1, top, bottom),
          whole(std::ceil(x1) + 1, left, right), whole(std::ceil(y1) + 1, top, bottom)};
}

}  // namespace engine
