// Takes one face out of a TrueType collection (.ttc) as a stand-alone TrueType
// font, so the game ships a plain .ttf whatever form the Debian package uses.
#pragma once

#include <optional>
#include <string>

// The first face of `collection` as a complete font file: its tables copied, offsets
// laid out anew, the whole-file check sum in "head" recomputed. A plain TrueType
// font comes back unchanged. nullopt, with `error` set, for anything malformed
// (truncated headers, tables outside the file, no faces).
std::optional<std::string> firstFace(const std::string& collection, std::string& error);
