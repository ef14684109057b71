/*
 * Builds random boards and rates every position reachable from a start by its distance to a win,
 * as a plain enumeration other searches can be checked against. Blocks are drawn one at a time and
 * dropped when they break the board's rules. The rating first walks forward from the start,
 * numbering positions and recording their slides, then spreads distances back from the won ones.
 */
#include "tests/reference/random_positions.h"

#include <unordered_map>

#include "core/board_text.h"
#include "core/position.h"

BlockList randomLayout(std::mt19937& rng, int blocks) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  BlockList list{Block{1, kExitRow, pick(0, 3), true, kKindCart, 2}};
  // The tries are capped, so a crowded board may end with fewer blocks than asked for; the cart
  // comes on top of that number.
  for (int tries = 0; tries < 4 * blocks && int(list.size()) <= blocks; ++tries) {
    Block b{int(list.size()) + 1, 0, 0, pick(0, 1) == 1, kKindBlock, pick(2, 3)};
    const int along = pick(0, kBoardSize - b.length), across = pick(0, kBoardSize - 1);
    b.row = b.horizontal ? across : along;
    b.col = b.horizontal ? along : across;
    // A horizontal block on the exit row could never let the cart out.
    if (b.horizontal && b.row == kExitRow) continue;
    list.push_back(b);
    // A refused block is taken off again, so the next try reuses its id and ids stay consecutive.
    if (checkBlocks(list)) list.pop_back();
  }
  return list;
}

std::vector<RatedPosition> reachablePositions(const BlockList& start) {
  Layout layout;
  std::vector<Position> order{layoutOf(start, layout)};
  std::unordered_map<Position, int> index{{order[0], 0}};
  std::vector<std::vector<int>> next(1);
  for (size_t i = 0; i < order.size(); ++i) {
    // A copy, because the callback's push_back may reallocate order.
    const Position p = order[i];
    forEachSlide(layout, p, occupancy(layout, p), [&](Position q, const Move&) {
      // A new position takes the next index, so order and next must grow together.
      auto [at, added] = index.emplace(q, int(order.size()));
      if (added) {
        order.push_back(q);
        next.emplace_back();
      }
      next[i].push_back(at->second);
    });
  }
  // Slides can be taken back, so distances to the goal spread out from the won positions.
  std::vector<int> moves(order.size(), -1);
  std::vector<int> frontier;
  for (size_t i = 0; i < order.size(); ++i) {
    if (isGoal(layout, order[i])) {
      moves[i] = 0;
      frontier.push_back(int(i));
    }
  }
  // Breadth first: the first distance written is the shortest, and -1 stays where no win can be
  // reached.
  for (size_t f = 0; f < frontier.size(); ++f) {
    for (int j : next[frontier[f]]) {
      if (moves[j] < 0) {
        moves[j] = moves[frontier[f]] + 1;
        frontier.push_back(j);
      }
    }
  }
  std::vector<RatedPosition> rated;
  for (size_t i = 0; i < order.size(); ++i) rated.push_back(RatedPosition{blocksOf(layout, order[i]), moves[i]});
  // The start was numbered first, so it is entry 0.
  return rated;
}
