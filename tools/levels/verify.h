// Proves a catalogue from its text alone: the file form, every level rule,
// every "minmove" recomputed by exhaustive search, no level twice or reachable
// from another, pack fields and the order within each pack.
#pragma once

#include <iosfwd>
#include <string>

struct VerifyOptions {
  int jobs = 0;              // threads; 0 = one per core
  bool everyBlock = false;   // also count the levels that need all their blocks (slower)
  int maxFaultLines = 100;   // faults written out; the rest are only counted
};

// Writes the faults (level index and what is wrong) and a per-pack summary to
// `out`. Returns the number of faults; 0 means the catalogue is sound.
int verifyCatalogue(const std::string& text, const VerifyOptions& options, std::ostream& out);
