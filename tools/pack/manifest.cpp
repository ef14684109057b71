/*
 * Turns the manifest text into a list of entries, line by line, and stops at the first bad line
 * with its number in the message. A name must pass validName and be new to the set of names seen
 * before its entry is appended, so the list holds no duplicates and keeps the manifest's order.
 */
#include "tools/pack/manifest.h"

#include <set>

namespace {

// Entry names are looked up by exact comparison, so only plain relative paths are
// allowed: anything else could never be found, or would unpack outside the folder.
bool validName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // In "a//b" the second part starts and ends at index 2, so it is empty and the name is
    // refused.
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool parseManifest(std::string_view text, std::vector<ManifestEntry>& entries, std::string& error) {
  entries.clear();
  std::set<std::string, std::less<>> seen;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still parsed, then the empty view ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty()) continue;
    const std::string where = "manifest line " + std::to_string(number) + ": ";
    // Only the first tab separates; later ones stay in the source path.
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      error = where + "expected <entry name><TAB><source file>";
      return false;
    }
    std::string_view name = line.substr(0, tab), source = line.substr(tab + 1);
    if (!validName(name)) {
      error = where + "entry name \"" + std::string(name) + "\" is not a plain relative path";
      return false;
    }
    if (source.empty()) {
      error = where + "no source file for \"" + std::string(name) + "\"";
      return false;
    }
    if (!seen.emplace(name).second) {
      error = where + "entry \"" + std::string(name) + "\" is listed twice";
      return false;
    }
    entries.push_back({std::string(name), std::string(source)});
  }
  return true;
}
