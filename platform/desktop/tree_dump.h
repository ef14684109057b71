// The node tree as text, one node a line, indented two spaces per depth:
//   Type tag=T z=Z pos=(x,y) size=(w,h) visible=1 opacity=255 box=(x,y,w,h) ink=(x,y,w,h) "text"
// box is the node's rectangle in world points (lower-left corner, size); a
// label adds ink, the world box its glyphs are drawn in. The quoted text is
// the node's describe() (labels give their text), with backslashes, quotes
// and line breaks escaped; it is left out when empty.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace pelmora::desktop {

std::string dumpTree(const engine::Node& root);

}  // namespace pelmora::desktop
