// What a player sees of a screen, read from the scripted driver's dump: the
// visible buttons and labels with their boxes in world points, and the pairs
// of them that meet. Lines that are not node lines are passed over.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

struct DumpNode {
  std::string type;
  int tag = -1;
  int parent = -1;       // index in the dump, -1 for the root
  bool shown = false;    // it and every ancestor visible, none fully transparent
  bool opaque = false;   // it and every ancestor at full opacity
  engine::Rect box;      // world points, clipped to the views that clip it
  std::string text;      // a label's text
};

std::vector<DumpNode> parseDump(const std::string& dump);

// Buttons (menu items) and labels (their glyphs' box) that are shown and not empty.
struct ScreenPart {
  int node;  // index in the dump
  engine::Rect box;
};
std::vector<ScreenPart> screenParts(const std::vector<DumpNode>& nodes);

// "Label \"Moves: 0\" (40,984,180,33)": a part, said so that a failure names it.
std::string describe(const std::vector<DumpNode>& nodes, const ScreenPart& part);

// Pairs of parts whose boxes share more than an edge, as "a / b" lines. A part
// inside another (a count on its button) is meant; so is a pair where an
// opaque image drawn between them hides all of the lower one that the upper
// one meets (a dialog's body over the screen, a caption's panel).
std::vector<std::string> overlappingParts(const std::vector<DumpNode>& nodes);

// Whether two boxes share more than an edge.
bool overlap(const engine::Rect& a, const engine::Rect& b);
// Whether `inner` lies within `outer`, edges included.
bool holds(const engine::Rect& outer, const engine::Rect& inner);
