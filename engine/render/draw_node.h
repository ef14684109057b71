// A node that draws line segments of a given width and colour, in its own
// space. Segments stay for the node's life.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

class DrawNode : public Node {
 public:
  static DrawNode* create();

  // A segment from `from` to `to`, `width` points wide.
  void drawLine(Vec2 from, Vec2 to, float width, const Color4B& color);
  size_t segmentCount() const { return segments_.size(); }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "DrawNode"; }

 private:
  struct Segment {
    Vec2 from, to;
    float width;
    Color4B color;
  };
  std::vector<Segment> segments_;
};

}  // namespace engine
