/*
 * Stores a frame's draw calls as a list of commands, with the vertices of all triangle calls in
 * one shared array. begin empties the record and sets its target, view and clear colour; the draw
 * and clip calls then append in order. The finished record can be compared with another by sameAs
 * or sent to a renderer by replay, which leaves it unchanged.
 */
#include "engine/scene/detail/frame_record.h"

#include <algorithm>

namespace engine {

namespace {

// Compares floats exactly, so the smallest change of the view makes a different frame.
bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool sameVertex(const Vertex& x, const Vertex& y) { return x.position == y.position && x.color == y.color && x.uv == y.uv; }

}  // namespace

// Compares only the fields its kind uses. first is left out because it follows from the counts
// before it: triangle calls of 3 and 6 vertices start at 0 and 3 in either record.
bool FrameRecord::Command::operator==(const Command& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Triangles: return texture.get() == o.texture.get() && blend == o.blend && count == o.count;
    case Line: return from == o.from && to == o.to && width == o.width && color == o.color;
    case PushClip: return clip == o.clip;
    case PopClip: return true;
  }
  return false;
}

// clear must come first, since it also resets target_.
void FrameRecord::begin(Renderer& target, const AffineTransform& view, Color4B clearColor) {
  clear();
  target_ = &target;
  output_ = target.outputPixels();
  view_ = view;
  clear_ = clearColor;
}

void FrameRecord::clear() {
  target_ = nullptr;
  commands_.clear();
  vertices_.clear();
}

// An empty record equals nothing, not even another empty one. The vertex counts must match before
// std::equal runs, as it reads the other array without checking its end.
bool FrameRecord::sameAs(const FrameRecord& o) const {
  if (empty() || o.empty() || target_ != o.target_ || !(output_ == o.output_) || !sameTransform(view_, o.view_) ||
      !(clear_ == o.clear_) || commands_ != o.commands_ || vertices_.size() != o.vertices_.size())
    return false;
  // Commands that match take the same share of the vertices, in order.
  return std::equal(vertices_.begin(), vertices_.end(), o.vertices_.begin(), sameVertex);
}

void FrameRecord::replay(Renderer& target) const {
  target.setViewTransform(view_);
  target.beginFrame(clear_);
  for (const Command& c : commands_) {
    switch (c.kind) {
      // The index is always in range, because drawTriangles records no call without vertices.
      case Command::Triangles: target.drawTriangles(c.texture.get(), &vertices_[c.first], int(c.count), c.blend); break;
      case Command::Line: target.drawLine(c.from, c.to, c.width, c.color); break;
      case Command::PushClip: target.pushClip(c.clip); break;
      case Command::PopClip: target.popClip(); break;
    }
  }
  target.endFrame();
}

void FrameRecord::drawTriangles(const Texture* texture, const Vertex* vertices, int count, BlendMode blend) {
  if (count <= 0 || !vertices) return;
  Command c;
  c.kind = Command::Triangles;
  c.texture = const_cast<Texture*>(texture);  // held, never changed
  c.blend = blend;
  // Taken before the insert: with 6 vertices stored, a call with 3 gets first = 6 and owns 6 to 8.
  c.first = vertices_.size();
  c.count = size_t(count);
  vertices_.insert(vertices_.end(), vertices, vertices + count);
  commands_.push_back(std::move(c));
}

void FrameRecord::drawLine(Vec2 from, Vec2 to, float width, Color4B color) {
  Command c;
  c.kind = Command::Line;
  c.from = from, c.to = to, c.width = width, c.color = color;
  commands_.push_back(std::move(c));
}

void FrameRecord::pushClip(const Rect& world) {
  Command c;
  c.kind = Command::PushClip;
  c.clip = world;
  commands_.push_back(std::move(c));
}

void FrameRecord::popClip() {
  Command c;
  c.kind = Command::PopClip;
  commands_.push_back(std::move(c));
}

// Not recorded: the target makes the texture at once. Before begin or after clear the result is
// null.
Texture* FrameRecord::createTexture(const uint8_t* rgba, int width, int height) {
  return target_ ? target_->createTexture(rgba, width, height) : nullptr;
}

Texture* FrameRecord::shareTexture(const SharedPixels& rgba, int width, int height, std::optional<PixelBox> ink) {
  return target_ ? target_->shareTexture(rgba, width, height, ink) : nullptr;
}

}  // namespace engine
