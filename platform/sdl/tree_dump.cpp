#include "platform/sdl/tree_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/render/label.h"
#include "engine/scene/node.h"

namespace pelmora::shell {

namespace {

// Short and exact enough to compare: at most two decimals, no trailing zeros.
std::string number(float v) {
  char text[64];  // the widest float, 3.4e38, takes 43
  std::snprintf(text, sizeof text, "%.2f", double(v));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string box(engine::Rect r) {
  return "(" + number(r.origin.x) + "," + number(r.origin.y) + "," + number(r.size.width) + "," +
         number(r.size.height) + ")";
}

// The world box of a rectangle in the node's own space (upright, as every
// node of the game is).
engine::Rect toWorld(const engine::Node& node, engine::Rect local) {
  const engine::Vec2 a = node.convertToWorldSpace(local.origin);
  const engine::Vec2 b = node.convertToWorldSpace({local.maxX(), local.maxY()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Where a label's glyphs (outline included) are drawn, in its own space; empty
// for a label that draws nothing.
engine::Rect glyphBox(const engine::Label& label) {
  const std::optional<engine::TextBitmap> bitmap = engine::rasterizeText(label.getString(), label.getStyle());
  if (!bitmap) return {};
  int x0 = bitmap->width, y0 = bitmap->height, x1 = -1, y1 = -1;
  for (int y = 0; y < bitmap->height; ++y)
    for (int x = 0; x < bitmap->width; ++x)
      if (bitmap->rgba[(size_t(y) * size_t(bitmap->width) + size_t(x)) * 4 + 3] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  // Bitmap rows run top down; the node's space runs up.
  return {float(x0), float(bitmap->height - 1 - y1), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

void dumpNode(const engine::Node& node, int depth, std::string& out) {
  out.append(size_t(depth) * 2, ' ');
  out += node.typeName();
  out += " tag=" + std::to_string(node.getTag()) + " z=" + std::to_string(node.getLocalZOrder());
  out += " pos=(" + number(node.getPositionX()) + "," + number(node.getPositionY()) + ")";
  const engine::Size size = node.getContentSize();
  out += " size=(" + number(size.width) + "," + number(size.height) + ")";
  out += std::string(" visible=") + (node.isVisible() ? "1" : "0");
  out += " opacity=" + std::to_string(node.getOpacity());
  out += " box=" + box(toWorld(node, {0, 0, size.width, size.height}));
  if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out += " ink=" + box(toWorld(node, glyphBox(*label)));
  if (const std::string text = node.describe(); !text.empty()) out += " " + quoted(text);
  out += "\n";
  for (const engine::Node* child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::string frameLine(engine::Size frame, engine::Size design, engine::Rect visible) {
  return "frame=(" + number(frame.width) + "," + number(frame.height) + ") design=(" + number(design.width) + "," +
         number(design.height) + ") visible=(" + number(visible.origin.x) + "," + number(visible.origin.y) + "," +
         number(visible.size.width) + "," + number(visible.size.height) + ")\n";
}

std::string dumpTree(const engine::Node& root) {
  std::string out;
  dumpNode(root, 0, out);
  return out;
}

}  // namespace pelmora::shell
