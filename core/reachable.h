// Every position one start can reach by sliding blocks (its cluster), and how
// many slides each of them needs until the cart's path is clear. Slides can be
// taken back, so a cluster is the same set from any of its members: two levels
// in one cluster are one puzzle, and the member farthest from any win is the
// hardest start the cluster offers.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/position.h"

constexpr uint8_t kNoGoal = 255;  // toGoal of a position from which nothing is won

struct Cluster {
  std::vector<Position> positions;  // discovery order; positions[0] is the start
  std::vector<uint8_t> toGoal;      // fewest slides to a position whose cart path is clear
  Position smallest = 0;            // least Position of the set; with a canonical layout it names the cluster
  int hardest = -1;                 // index of the member farthest from any win (ties: least Position); -1 if none wins
  int depth = -1;                   // toGoal of `hardest`; -1 when no member wins

  // Reused between searches so that one Cluster per thread allocates only while it grows.
  struct Slot {
    Position key;
    uint32_t index;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> edgeStart;
  std::vector<uint32_t> edges;
  std::vector<uint32_t> queue;
};

// Fills `cluster` with everything reachable from `start`. Returns false, with
// the cluster left incomplete, when it holds more than maxPositions positions.
bool exploreCluster(const Layout& layout, Position start, Cluster& cluster, size_t maxPositions = SIZE_MAX);

// Fewest slides from `start` until the cart's path is clear, searching only as
// deep as that; -1 when no reachable position is won, when none is won within
// maxMoves slides, or when more than maxPositions were met first (then
// scratch.positions holds more than that).
int movesToGoal(const Layout& layout, Position start, Cluster& scratch, size_t maxPositions = SIZE_MAX,
                int maxMoves = INT_MAX);

// The blocks reordered so that every position of a cluster lists them alike:
// the cart first, then horizontal before vertical, by line, then by place along
// the line (blocks sharing a line never pass each other). Ids become 1..n.
BlockList canonicalOrder(const BlockList& blocks);

// Bytes naming a position of a canonical layout: equal keys, equal blocks on
// equal cells. The key of a cluster's `smallest` names the cluster.
std::string positionKey(const Layout& layout, Position p);
