// Builds the catalogue from the clusters the enumeration left (cluster_file.h),
// one level a cluster, each a hardest position of its cluster:
//
// - pack 3 is the hardest clusters of the board: all above its lowest
//   "minmove", and of the ties at that lowest one, those that need all their
//   blocks first, then the smaller clusters, then by board text;
// - packs 1 and 2 ramp up through the rest (rampCounts): pack 1 from the
//   tutorial at 2 moves to kPack1Top, pack 2 from kPack2Bottom to pack 3's
//   lowest minmove;
// - at each minmove the levels are the smallest clusters whose every block
//   matters (then the smallest others, if too few), pack 1 taking the smaller.
//
// Within a pack the levels go by minmove, then cluster size, then board text.
// The choice depends on the file alone, never on the number of threads.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/catalogue.h"
#include "tools/levels/cluster_file.h"

constexpr int kPack1First = 4;    // levels at 2 moves, the tutorial among them; each minmove after doubles it
constexpr int kPack1Top = 19;
constexpr int kPack2Bottom = 18;  // a step back from pack 1's end, within kPackStartGap

struct PackFigures {
  int levels = 0;
  int everyBlockMatters = 0;
  std::vector<int> perMinmove;  // levels of each minmove, index minmove
};

struct GenerateResult {
  std::vector<Level> levels;  // empty on error
  std::string error;
  PackFigures packs[kPackCount];
  int hardTies = 0;  // clusters at pack 3's lowest minmove, of which the pack took perMinmove[that]
};

// Levels per minmove of a pack of `size` levels from `lowest` to `highest`:
// `first` at `lowest`, doubling with each minmove, up to an even share of what
// is left (the plateau), never more than `available[m]` at minmove m. Empty
// when the available levels cannot fill the pack.
std::vector<int> rampCounts(int size, int lowest, int highest, long long first, const std::vector<int>& available);

GenerateResult generateCatalogue(const ClusterFile& clusters, int jobs);
