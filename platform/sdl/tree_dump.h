// The node tree as text, one node a line, indented two spaces per depth:
//   Type tag=T z=Z pos=(x,y) size=(w,h) visible=1 opacity=255 box=(x,y,w,h) ink=(x,y,w,h) "text"
// box is the node's rectangle in world points (lower-left corner, size); a
// label adds ink, the world box its glyphs are drawn in. The quoted text is
// the node's describe() (labels give their text), with backslashes, quotes
// and line breaks escaped; it is left out when empty.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace engine {
class Node;
}

namespace pelmora::shell {

std::string dumpTree(const engine::Node& root);

// The line a dump starts with, ending in a line break:
//   frame=(W,H) design=(W,H) visible=(X,Y,W,H)
// the frame in pixels, the design size, and the part of the design area on
// screen, in design points.
std::string frameLine(engine::Size frame, engine::Size design, engine::Rect visible);

}  // namespace pelmora::shell
