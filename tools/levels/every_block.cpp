/*
 * Solves the level once whole, then once without each ordinary block in turn, and stops at the
 * first that is not needed.
 */
#include "tools/levels/every_block.h"

#include <iterator>

namespace {

int movesOf(const BlockList& blocks, Cluster& scratch) {
  Layout layout;
  const Position p = layoutOf(blocks, layout);
  return movesToGoal(layout, p, scratch);
}

}  // namespace

bool everyBlockMatters(const BlockList& blocks, Cluster& scratch) {
  const int full = movesOf(blocks, scratch);
  int index = 0;
  for (auto it = blocks.begin(); it != blocks.end(); ++it, ++index) {
    if (it->kind == kKindCart) continue;
    BlockList fewer = blocks;
    fewer.erase(std::next(fewer.begin(), index));
    // An equal count already fails the level: the block costs no extra move.
    if (movesOf(fewer, scratch) >= full) return false;
  }
  return true;
}
