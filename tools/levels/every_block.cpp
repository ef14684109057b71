/*
 * Decides whether every ordinary block of a level is needed to keep its solution as long as it is.
 * The main check walks the shortest solutions inside the explored cluster to find the pieces that
 * move there, then searches the board again without each remaining block. The overload for a block
 * list explores the cluster itself and hands it on.
 */
#include "tools/levels/every_block.h"

#include <bit>
#include <iterator>

namespace {

// The pieces that move in at least one shortest solution from positions[0]:
// every slide from a position to one a slide nearer a win is on one.
uint32_t movedOnShortestWays(const Cluster& c) {
  std::vector<bool> seen(c.positions.size(), false);
  std::vector<uint32_t> queue{0};
  seen[0] = true;
  uint32_t moved = 0;
  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t at = queue[head];
    for (uint32_t e = c.edgeStart[at]; e < c.edgeStart[at + 1]; ++e) {
      const uint32_t to = c.edges[e];
      if (c.toGoal[to] + 1 != c.toGoal[at]) continue;
      // A slide changes one piece's offset field, so the lowest differing bit lies in it: one from
      // 2 * kOffsetBits up to the next field gives piece 2.
      moved |= uint32_t(1) << (std::countr_zero(c.positions[at] ^ c.positions[to]) / kOffsetBits);
      if (!seen[to]) {
        seen[to] = true;
        queue.push_back(to);
      }
    }
  }
  return moved;
}

}  // namespace

bool everyBlockMatters(const Layout& layout, const Cluster& cluster, Cluster& scratch) {
  const int moves = cluster.toGoal[0];
  const uint32_t moved = movedOnShortestWays(cluster);
  const BlockList blocks = blocksOf(layout, cluster.positions[0]);
  int piece = 0;
  for (auto it = blocks.begin(); it != blocks.end(); ++it, ++piece) {
    if (it->kind == kKindCart || (moved >> piece & 1)) continue;
    BlockList fewer = blocks;
    fewer.erase(std::next(fewer.begin(), piece));
    Layout without;
    const Position start = layoutOf(fewer, without);
    // Negative means no win within moves - 1, so this block adds nothing to the length.
    if (movesToGoal(without, start, scratch, SIZE_MAX, moves - 1) < 0) return false;
  }
  return true;
}

bool everyBlockMatters(const BlockList& blocks, Cluster& scratch) {
  Layout layout;
  const Position start = layoutOf(blocks, layout);
  Cluster cluster;
  exploreCluster(layout, start, cluster);
  return cluster.toGoal[0] != kNoGoal && everyBlockMatters(layout, cluster, scratch);
}
