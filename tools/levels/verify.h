// Proves a catalogue from its text alone: the file form, every level rule,
// every "minmove" recomputed by exhaustive search, each level a hardest
// position of its cluster and no two levels from one cluster, the pack fields,
// the order within each pack, the ramp of packs 1 and 2 and the share of
// levels that need all their blocks (catalogue.h).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

struct VerifyOptions {
  int jobs = 0;              // threads; 0 = one per core
  int maxFaultLines = 100;   // faults written out; the rest are only counted
  // Far above any cluster of the board (none holds more than the largest
  // layout's 541,934 positions); keeps a hostile file from eating memory.
  size_t maxClusterSize = 8000000;
};

// Writes the faults (level index and what is wrong) and a per-pack summary to
// `out`. Returns the number of faults; 0 means the catalogue is sound.
int verifyCatalogue(const std::string& text, const VerifyOptions& options, std::ostream& out);
