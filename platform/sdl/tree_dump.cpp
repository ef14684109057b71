#include "platform/sdl/tree_dump.h"

#include <cstdio>

#include "engine/scene/node.h"

namespace pelmora::shell {

namespace {

// Short and exact enough to compare: at most two decimals, no trailing zeros.
std::string number(float v) {
  char text[32];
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

void dumpNode(const engine::Node& node, int depth, std::string& out) {
  out.append(size_t(depth) * 2, ' ');
  out += node.typeName();
  out += " tag=" + std::to_string(node.getTag()) + " z=" + std::to_string(node.getLocalZOrder());
  out += " pos=(" + number(node.getPositionX()) + "," + number(node.getPositionY()) + ")";
  const engine::Size size = node.getContentSize();
  out += " size=(" + number(size.width) + "," + number(size.height) + ")";
  out += std::string(" visible=") + (node.isVisible() ? "1" : "0");
  out += " opacity=" + std::to_string(node.getOpacity());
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
