// Searches for positions far from any goal, to feed the solver benchmark:
// random layouts improved by hill climbing (add, drop or re-place one block,
// keep the change when the farthest reachable position is no nearer).
//   pelmora-find-hard SEED ROUNDS  ->  lines "moves board-text"
#include <cstdlib>
#include <iostream>
#include <random>

#include "core/board_text.h"
#include "tests/reference/random_positions.h"

namespace {

RatedPosition farthest(const BlockList& start) {
  RatedPosition best{start, -1};
  for (RatedPosition& p : reachablePositions(start)) {
    if (p.moves > best.moves) best = std::move(p);
  }
  return best;
}

// Renumbers ids 1.. in list order, as a board text would give them.
BlockList renumbered(BlockList blocks) {
  int id = 0;
  for (Block& b : blocks) b.id = ++id;
  return blocks;
}

BlockList mutated(std::mt19937& rng, BlockList blocks) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  const int change = pick(0, 2);
  if (change != 1 && blocks.size() > 1) {  // drop one ordinary block
    auto at = std::next(blocks.begin(), pick(1, int(blocks.size()) - 1));
    blocks.erase(at);
  }
  if (change != 0) {  // add one, from a fresh random layout's blocks
    const BlockList extra = randomLayout(rng, 14);
    for (auto b = std::next(extra.begin()); b != extra.end(); ++b) {
      BlockList tried = blocks;
      tried.push_back(*b);
      tried.back().id = 255;
      if (!checkBlocks(tried) && !(b->horizontal && b->row == kExitRow)) {
        blocks = tried;
        break;
      }
    }
  }
  return renumbered(blocks);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pelmora-find-hard SEED ROUNDS\n";
    return 2;
  }
  std::mt19937 rng(unsigned(std::strtoul(argv[1], nullptr, 10)));
  const int rounds = std::atoi(argv[2]);
  RatedPosition best = farthest(randomLayout(rng, 12));
  for (int round = 0; round < rounds; ++round) {
    RatedPosition tried = farthest(mutated(rng, best.blocks));
    if (tried.moves < best.moves) continue;
    if (tried.moves > best.moves) std::cout << tried.moves << ' ' << formatBoardText(tried.blocks) << std::endl;
    best = std::move(tried);
  }
  return 0;
}
