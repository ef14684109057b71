// The packing list of the resource archive: which file becomes which entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ManifestEntry {
  std::string name;    // entry name inside the archive, relative to the resource root
  std::string source;  // file on disk whose bytes become the entry
};

// Parses lines of "<entry name><TAB><source file>"; empty lines are skipped.
// Returns false with `error` set (`entries` may then hold the lines before it) on the first bad line:
// no tab, an empty name or source, a name that is absolute, holds a backslash, a
// "." or ".." part or an empty part, or a name listed twice.
bool parseManifest(std::string_view text, std::vector<ManifestEntry>& entries, std::string& error);
