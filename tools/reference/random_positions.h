// Random legal positions with a known distance to the goal, for the property
// tests, the benchmarks and the search for hard positions.
#pragma once

#include <random>
#include <vector>

#include "core/board.h"

// A cart on the exit row and up to `blocks` ordinary blocks of length 2 or 3,
// dropped at random free places (a block that does not fit is left out).
BlockList randomLayout(std::mt19937& rng, int blocks);

struct RatedPosition {
  BlockList blocks;
  int moves;  // fewest moves to a won position; -1 when none can be reached
};

// Every position reachable from `start`, start first, with its distance.
std::vector<RatedPosition> reachablePositions(const BlockList& start);

// The reachable position farthest from any won one (the first met of those).
RatedPosition farthestPosition(const BlockList& start);
