/*
 * Turns the text dump of a node tree into a flat list, then looks for drawn things that collide on
 * screen. parseDump reads the lines in order and folds visibility, opacity and clipping down from
 * parent to child, so later steps read one node without walking up. screenParts picks the buttons
 * and labels from that list, and overlappingParts compares them pair by pair. Indices into the
 * list serve as node identity and as drawing order, so the list must not be reordered or filtered
 * between these calls.
 */
#include "tests/headless/screen_boxes.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// The views that draw their children clipped to their own rectangle.
bool clips(const std::string& type) { return type == "TableView" || type == "PageView"; }
bool isButton(const std::string& type) { return type == "MenuItemSprite" || type == "MenuItem"; }
// Images that hide what they are drawn over.
bool covers(const DumpNode& n) { return (n.type == "Sprite" || n.type == "Scale9Sprite") && n.shown && n.opaque; }

engine::Rect clipped(const engine::Rect& r, const engine::Rect& to) {
  // Boxes that do not meet give a zero size, never a negative one: x ranges 0-10 and 20-30 give x0
  // = 20, x1 = 10 and width 0, which screenParts then drops.
  const float x0 = std::max(r.minX(), to.minX()), y0 = std::max(r.minY(), to.minY());
  const float x1 = std::min(r.maxX(), to.maxX()), y1 = std::min(r.maxY(), to.maxY());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool readBox(const std::string& line, const char* field, engine::Rect& box) {
  const size_t at = line.find(field);
  float x, y, w, h;
  if (at == std::string::npos || std::sscanf(line.c_str() + at + std::char_traits<char>::length(field),
                                             "(%f,%f,%f,%f)", &x, &y, &w, &h) != 4)
    return false;
  box = {x, y, w, h};
  return true;
}

bool isAncestor(const std::vector<DumpNode>& nodes, int ancestor, int node) {
  // Starts at the parent, so a node is not its own ancestor. The walk ends because parseDump gives
  // each node a parent with a lower index, or -1.
  for (int n = nodes[size_t(node)].parent; n >= 0; n = nodes[size_t(n)].parent)
    if (n == ancestor) return true;
  return false;
}

}  // namespace

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  // The comparison is strict: x ranges 0-10 and 10-20 give 10 > 10, so neighbours that touch do
  // not count, and neither does a box without width or height.
  return std::min(a.maxX(), b.maxX()) > std::max(a.minX(), b.minX()) &&
         std::min(a.maxY(), b.maxY()) > std::max(a.minY(), b.minY());
}

bool holds(const engine::Rect& outer, const engine::Rect& inner) {
  return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && inner.maxX() <= outer.maxX() &&
         inner.maxY() <= outer.maxY();
}

std::vector<DumpNode> parseDump(const std::string& dump) {
  std::vector<DumpNode> nodes;
  std::vector<int> open;  // the last node at each depth
  std::vector<engine::Rect> clipAt;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    const size_t indent = line.find_first_not_of(' ');
    const size_t space = line.find(" tag=", indent == std::string::npos ? 0 : indent);
    // Two spaces of indent make one level of depth, so an odd indent cannot belong to a node.
    if (indent == std::string::npos || indent % 2 != 0 || space == std::string::npos) continue;
    DumpNode node;
    node.type = line.substr(indent, space - indent);
    int z = 0, visible = 0, opacity = 0;
    if (node.type.find_first_of(" =(") != std::string::npos ||
        std::sscanf(line.c_str() + space, " tag=%d z=%d", &node.tag, &z) != 2)
      continue;
    const size_t flags = line.find(" visible=");
    if (flags == std::string::npos || std::sscanf(line.c_str() + flags, " visible=%d opacity=%d", &visible, &opacity) != 2)
      continue;
    engine::Rect box;
    if (!readBox(line, " box=", box)) continue;
    const bool label = node.type == "Label";
    // A label must have both boxes, and the ink box replaces the first, so empty space around the
    // glyphs does not count as a collision.
    if (label && !readBox(line, " ink=", box)) continue;
    if (const size_t quote = line.find(" \"", flags); quote != std::string::npos && line.back() == '"')
      node.text = line.substr(quote + 2, line.size() - quote - 3);

    const size_t depth = indent / 2;
    if (depth > open.size()) continue;  // a line deeper than any parent: not a node line
    // Closes the branches at this depth and below, which leaves the parent as the last entry. Both
    // stacks must be cut and pushed together.
    open.resize(depth);
    clipAt.resize(depth);
    node.parent = depth > 0 ? open.back() : -1;
    // Points into `nodes`, so it is good only until the push_back at the end of the loop, which
    // may move the elements.
    const DumpNode* parent = node.parent >= 0 ? &nodes[size_t(node.parent)] : nullptr;
    node.shown = visible == 1 && opacity > 0 && (!parent || parent->shown);
    node.opaque = opacity == 255 && (!parent || parent->opaque);
    node.box = depth > 0 ? clipped(box, clipAt.back()) : box;
    open.push_back(int(nodes.size()));
    // A view that clips passes on its own box, already cut by the views above it, so nested clips
    // add up. Other nodes hand down what they inherited, and a root that does not clip hands down
    // a practically endless box.
    clipAt.push_back(clips(node.type) ? node.box : (depth > 0 ? clipAt.back() : engine::Rect(-1e9f, -1e9f, 2e9f, 2e9f)));
    nodes.push_back(std::move(node));
  }
  return nodes;
}

std::vector<ScreenPart> screenParts(const std::vector<DumpNode>& nodes) {
  std::vector<ScreenPart> parts;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const DumpNode& n = nodes[i];
    if (!n.shown || (!isButton(n.type) && n.type != "Label")) continue;
    if (n.box.size.width <= 0 || n.box.size.height <= 0) continue;
    parts.push_back({int(i), n.box});
  }
  return parts;
}

std::string describe(const std::vector<DumpNode>& nodes, const ScreenPart& part) {
  const DumpNode& n = nodes[size_t(part.node)];
  char box[96];
  std::snprintf(box, sizeof box, " (%g,%g,%g,%g)", double(part.box.origin.x), double(part.box.origin.y),
                double(part.box.size.width), double(part.box.size.height));
  std::string what = n.type + " tag=" + std::to_string(n.tag);
  if (!n.text.empty()) what += " \"" + n.text + "\"";
  return what + box;
}

std::vector<std::string> overlappingParts(const std::vector<DumpNode>& nodes) {
  const std::vector<ScreenPart> parts = screenParts(nodes);
  // Whether something opaque drawn after `under` (and not a part of it) and
  // before `over` hides all of `under` that `over` meets.
  auto hidden = [&](const ScreenPart& under, const ScreenPart& over) {
    // Only the shared area has to be covered, but one image must cover it alone: two images hiding
    // half each do not count.
    const engine::Rect met = clipped(under.box, over.box);
    for (int c = under.node + 1; c < over.node; ++c)
      if (covers(nodes[size_t(c)]) && !isAncestor(nodes, c, under.node) && !isAncestor(nodes, under.node, c) &&
          holds(nodes[size_t(c)].box, met))
        return true;
    return false;
  };
  std::vector<std::string> found;
  for (size_t i = 0; i < parts.size(); ++i)
    for (size_t j = i + 1; j < parts.size(); ++j) {
      const ScreenPart& a = parts[i];
      const ScreenPart& b = parts[j];
      // `a` has the lower index and so is drawn first, the order that `hidden` expects of its
      // arguments.
      if (!overlap(a.box, b.box) || isAncestor(nodes, a.node, b.node) || isAncestor(nodes, b.node, a.node)) continue;
      if (hidden(a, b)) continue;
      found.push_back(describe(nodes, a) + " / " + describe(nodes, b));
    }
  return found;
}
