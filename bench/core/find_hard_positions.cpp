// Searches for positions far from any goal, to feed the solver benchmark:
// random layouts improved by hill climbing (add, drop or re-place one block,
// keep the change when the farthest reachable position is no nearer), and
// started again from a fresh layout when a climb stops rising.
//   pelmora-find-hard SEED ROUNDS [START_BOARD_TEXT]  ->  lines "moves board-text"
#include <cstdlib>
#include <iostream>
#include <random>

#include "core/board_text.h"
#include "tools/reference/random_positions.h"

namespace {

// Renumbers ids 1.. in list order, as a board text would give them.
BlockList renumbered(BlockList blocks) {
  int id = 0;
  for (Block& b : blocks) b.id = ++id;
  return blocks;
}

BlockList mutated(std::mt19937& rng, BlockList blocks) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  const int change = pick(0, 3);  // 0 drop, 1 add, 2 drop and add, 3 re-place one block
  if (change != 1 && blocks.size() > 1) {
    auto at = std::next(blocks.begin(), pick(1, int(blocks.size()) - 1));
    const Block gone = *at;
    blocks.erase(at);
    if (change == 3) {
      Block moved = gone;
      for (int tries = 0; tries < 20; ++tries) {
        moved.horizontal = pick(0, 3) == 0 ? !gone.horizontal : gone.horizontal;
        const int along = pick(0, kBoardSize - moved.length), across = pick(0, kBoardSize - 1);
        moved.row = moved.horizontal ? across : along;
        moved.col = moved.horizontal ? along : across;
        BlockList tried = blocks;
        tried.insert(std::next(tried.begin(), pick(1, int(tried.size()))), moved);
        if (!checkBlocks(tried) && !(moved.horizontal && moved.row == kExitRow)) return renumbered(tried);
      }
      return renumbered(blocks);
    }
  }
  if (change != 0) {  // add one, from a fresh random layout's blocks
    const BlockList extra = randomLayout(rng, 14);
    for (auto b = std::next(extra.begin()); b != extra.end(); ++b) {
      BlockList tried = blocks;
      tried.push_back(*b);
      tried.back().id = 255;
      if (!checkBlocks(tried)) {
        blocks = tried;
        break;
      }
    }
  }
  return renumbered(blocks);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: pelmora-find-hard SEED ROUNDS [START_BOARD_TEXT]\n";
    return 2;
  }
  if (argc == 4 && checkBoardText(argv[3])) {
    std::cerr << "pelmora-find-hard: " << checkBoardText(argv[3])->describe() << "\n";
    return 2;
  }
  std::mt19937 rng(unsigned(std::strtoul(argv[1], nullptr, 10)));
  const int rounds = std::atoi(argv[2]);
  RatedPosition best = farthestPosition(argc == 4 ? blocksOfBoardText(argv[3]) : randomLayout(rng, 10 + int(rng() % 5)));
  int record = best.moves, stale = 0;
  for (int round = 0; round < rounds; ++round) {
    // A climb that has stopped rising starts again somewhere else.
    if (++stale > 1500 && argc == 3) {
      best = farthestPosition(randomLayout(rng, 10 + int(rng() % 5)));
      stale = 0;
    }
    RatedPosition tried = farthestPosition(mutated(rng, best.blocks));
    // Now and then a step down, to leave a plateau.
    if (tried.moves < best.moves - (rng() % 8 == 0 ? 1 : 0)) continue;
    if (tried.moves > best.moves) stale = 0;
    if (tried.moves > record) {
      record = tried.moves;
      std::cout << tried.moves << ' ' << formatBoardText(tried.blocks) << std::endl;
    }
    best = std::move(tried);
  }
  return 0;
}
