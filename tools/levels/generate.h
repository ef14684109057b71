// Builds a catalogue by search: random layouts are explored whole, the member
// of each cluster farthest from any win is its candidate level, and climbs
// from layout to layout (a block taken away, added or replaced, kept when the
// new cluster is at least as deep) reach the hard ones. The work is a fixed
// list of tasks, each with its own random stream, merged in task order, so a
// seed gives one file whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/board.h"
#include "tools/levels/catalogue.h"

struct GenerateOptions {
  uint64_t seed = 1;
  int jobs = 0;            // threads; 0 = one per core
  int tasks = 360;            // search tasks; with the steps, the amount of work a seed names
  int stepsPerTask = 20000;  // clusters explored per task
  // Called after each task with the tasks done and the deepest minmove so far.
  std::function<void(int done, int total, int deepest)> progress;
};

// One cluster the search met: its name and the member farthest from any win.
struct FoundCluster {
  std::string key;   // positionKey of the cluster's smallest member, in canonical layout
  uint64_t hardest;  // Position of the hardest start in that layout
  int minmove;       // moves the hardest start needs, the cart's drive out included
};

// The hardest start as a block list, cart first.
BlockList blocksOfCluster(const FoundCluster& found);

struct PackFigures {
  int everyBlockMatters = 0;  // levels of the pack that need all their blocks
  int levels = 0;
};

struct GenerateResult {
  std::vector<Level> levels;  // empty when the search found too few clusters
  std::string error;
  size_t candidates = 0;  // distinct clusters kept from the search
  int deepest = 0;        // highest minmove found
  PackFigures packs[kPackCount];
};

// The search alone: distinct clusters in task order, the tutorial's left out.
std::vector<FoundCluster> searchClusters(const GenerateOptions& options);

// Levels from a pool: the tutorial, then pack 1 from two moves upward, pack 2
// onward, and pack 3 the deepest; levels that need all their blocks first.
GenerateResult selectLevels(const std::vector<FoundCluster>& pool, int jobs);

GenerateResult generateCatalogue(const GenerateOptions& options);
