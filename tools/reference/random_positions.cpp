/*
 * Builds random layouts and measures how far positions are from being won. The measuring runs in
 * two passes: one collects whatever slides can reach from a start, the other spreads distances
 * back from the won positions. Both public queries run that whole exploration anew on each call
 * and differ only in what they take from it.
 */
#include "tools/reference/random_positions.h"

#include <algorithm>
#include <unordered_map>

#include "core/board_text.h"
#include "core/position.h"

// The cart takes one slot of the list, so the size test admits `blocks` further ones. The cap of 4
// * blocks tries ends the loop on a crowded board, possibly with fewer. The order of the random
// draws decides the layout, so reordering them changes what a given seed yields.
BlockList randomLayout(std::mt19937& rng, int blocks) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  BlockList list{Block{1, kExitRow, pick(0, 3), true, kKindCart, 2}};
  for (int tries = 0; tries < 4 * blocks && int(list.size()) <= blocks; ++tries) {
    Block b{int(list.size()) + 1, 0, 0, pick(0, 1) == 1, kKindBlock, pick(2, 3)};
    const int along = pick(0, kBoardSize - b.length), across = pick(0, kBoardSize - 1);
    b.row = b.horizontal ? across : along;
    b.col = b.horizontal ? along : across;
    // A horizontal block on the exit row could never let the cart out.
    if (b.horizontal && b.row == kExitRow) continue;
    list.push_back(b);
    // The check needs the candidate in the list, so it goes in first and comes out again on a
    // fault; its id is then reused, which keeps ids consecutive.
    if (checkBlocks(list)) list.pop_back();
  }
  return list;
}

namespace {

// Both vectors share one index: moves[i] belongs to order[i].
struct Reachable {
  Layout layout;
  std::vector<Position> order;  // the start first
  std::vector<int> moves;       // fewest moves to a won position, -1 for none
};

Reachable explore(const BlockList& start) {
  Reachable r;
  r.order.push_back(layoutOf(start, r.layout));
  std::unordered_map<Position, int> index{{r.order[0], 0}};
  std::vector<int> edgeStart{0}, edges;
  for (size_t i = 0; i < r.order.size(); ++i) {
    // A copy, because the push_back below may reallocate `order` while the slides of this position
    // are still being visited.
    const Position p = r.order[i];
    forEachSlide(r.layout, p, occupancy(r.layout, p), [&](const Slide& s) {
      auto [at, added] = index.emplace(s.next, int(r.order.size()));
      if (added) r.order.push_back(s.next);
      edges.push_back(at->second);
    });
    // The slides of position i lie in edges[edgeStart[i]] up to edgeStart[i + 1]: with 3 slides
    // from the first position and 2 from the second, edgeStart begins 0, 3, 5.
    edgeStart.push_back(int(edges.size()));
  }
  // Slides can be taken back, so distances to the goal spread out from the won positions.
  r.moves.assign(r.order.size(), -1);
  std::vector<int> frontier;
  for (size_t i = 0; i < r.order.size(); ++i) {
    if (isGoal(r.layout, r.order[i])) {
      r.moves[i] = 0;
      frontier.push_back(int(i));
    }
  }
  for (size_t f = 0; f < frontier.size(); ++f) {
    const int from = frontier[f];
    for (int e = edgeStart[from]; e < edgeStart[from + 1]; ++e) {
      if (r.moves[edges[e]] < 0) {
        r.moves[edges[e]] = r.moves[from] + 1;
        frontier.push_back(edges[e]);
      }
    }
  }
  return r;
}

}  // namespace

std::vector<RatedPosition> reachablePositions(const BlockList& start) {
  const Reachable r = explore(start);
  std::vector<RatedPosition> rated;
  for (size_t i = 0; i < r.order.size(); ++i) rated.push_back(RatedPosition{blocksOf(r.layout, r.order[i]), r.moves[i]});
  return rated;
}

RatedPosition farthestPosition(const BlockList& start) {
  const Reachable r = explore(start);
  // max_element returns the first maximum. If nothing can be won, all values are -1 and the start
  // itself comes back with -1.
  const size_t best = size_t(std::max_element(r.moves.begin(), r.moves.end()) - r.moves.begin());
  return RatedPosition{blocksOf(r.layout, r.order[best]), r.moves[best]};
}
