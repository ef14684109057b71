/*
 * Turns a level index into its pack and puzzle number and writes the level list as JSON text in
 * index order.
 */
#include "tools/levels/catalogue.h"

int packNumberOf(int index) {
  for (int p = 0; p < kPackCount; ++p) {
    if (index < kPackBoundary[p + 1]) return p + 1;
  }
  return kPackCount;
}

std::string catalogueJson(const std::vector<Level>& levels) {
  std::string out = "[\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    const int pack = packNumberOf(int(i));
    // Puzzle numbers restart at 1 in each pack: index 10000 is pack 2, puzzle 1.
    const int puzzle = int(i) - kPackBoundary[pack - 1] + 1;
    // Board texts hold digits, commas and spaces only, so nothing needs escaping.
    out += "{\"board\":\"" + levels[i].board + "\",\"puzzle\":\"" + std::to_string(puzzle) + "\",\"minmove\":\"" +
           std::to_string(levels[i].minmove) + "\",\"pack\":\"" + std::to_string(pack) + "\"}";
    out += i + 1 < levels.size() ? ",\n" : "\n";
  }
  out += "]\n";
  return out;
}
