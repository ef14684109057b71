#include "core/solver.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <vector>

#include "core/board_text.h"
#include "core/position.h"

const char* const kNoSolutionText = "\n\nNo solution: the cart cannot reach the exit.\n";
const char* const kNoCartText = "No cart on the board: nothing to solve.\n";

namespace {

// Open addressing with linear probing; no position uses all 64 bits, so the
// all-ones word marks an empty slot.
class PositionSet {
 public:
  // Room for 2^expectedLog2 positions before the table grows (it stays at most half full).
  explicit PositionSet(int expectedLog2) : slots_(size_t(2) << expectedLog2, kEmpty), shift_(64 - 1 - expectedLog2) {}

  // False when p is in the set already.
  bool insert(Position p) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = slotOf(p);; at = (at + 1) & mask) {
      if (slots_[at] == p) return false;
      if (slots_[at] == kEmpty) {
        slots_[at] = p;
        if (2 * ++count_ > slots_.size()) grow();
        return true;
      }
    }
  }

 private:
  static constexpr Position kEmpty = ~Position(0);

  size_t slotOf(Position p) const { return size_t((p * 0x9E3779B97F4A7C15ull) >> shift_); }

  void grow() {
    std::vector<Position> old(slots_.size() * 2, kEmpty);
    old.swap(slots_);
    --shift_;
    const size_t mask = slots_.size() - 1;
    for (Position p : old) {
      if (p == kEmpty) continue;
      size_t at = slotOf(p);
      while (slots_[at] != kEmpty) at = (at + 1) & mask;
      slots_[at] = p;
    }
  }

  std::vector<Position> slots_;
  int shift_;
  size_t count_ = 0;
};

// The one slide that turns `from` into `to`, as the move the game plays.
Move slideBetween(const Layout& layout, Position from, Position to) {
  for (int i = 0; i < layout.count; ++i) {
    const int before = offsetOf(from, i), after = offsetOf(to, i);
    if (before == after) continue;
    const Piece& piece = layout.pieces[i];
    const int towardStart = piece.horizontal ? kLeft : kUp;
    return Move{piece.id, std::abs(after - before), after < before ? towardStart : towardStart + 1};
  }
  return Move{};
}

SolutionMoves movesAlong(const Layout& layout, const std::vector<Position>& order,
                         const std::vector<uint32_t>& parent, uint32_t goal) {
  SolutionMoves moves;
  for (uint32_t at = goal; at != 0; at = parent[at]) {
    const Move move = slideBetween(layout, order[parent[at]], order[at]);
    moves.emplace_front(move.blockId, move);
  }
  return moves;
}

// An exhausted search still takes, and drops, the positions that the last layer
// queues for one another, so the depth shown goes one further when two
// positions of that layer are one slide apart.
bool layerTouchesItself(const Layout& layout, std::vector<Position> layer) {
  std::sort(layer.begin(), layer.end());
  bool touches = false;
  for (Position p : layer) {
    forEachSlide(layout, p, occupancy(layout, p), [&](Position next, const Move&) {
      touches = touches || std::binary_search(layer.begin(), layer.end(), next);
    });
    if (touches) return true;
  }
  return false;
}

}  // namespace

// Breadth-first over compact positions. Each position is queued once, when it
// is first met; in the queue-of-copies search that is its first queue entry,
// and so its first expansion, so both meet the same first goal by the same moves.
Solution findSolution(const BlockList& blocks) {
  if (checkBlocks(blocks)) return Solution{SolveStatus::kInvalidBlocks, {}, 0};
  Layout layout;
  const Position start = layoutOf(blocks, layout);
  if (layout.cart < 0) return Solution{SolveStatus::kNoCart, {}, 0};
  if (isGoal(layout, start)) return Solution{SolveStatus::kSolved, {}, 1};

  std::vector<Position> order{start};
  std::vector<uint32_t> parent{0};
  // Slides of the block that moved last only reach neighbours of the parent,
  // all met already; skipping them saves their lookups and changes nothing.
  std::vector<int16_t> movedBy{-1};
  // Room for a hard position's search up front: growing the set and the lists
  // step by step took about a third of the time of such a search.
  constexpr int kTypicalLog2 = 15;
  order.reserve(size_t(1) << kTypicalLog2);
  parent.reserve(size_t(1) << kTypicalLog2);
  movedBy.reserve(size_t(1) << kTypicalLog2);
  PositionSet seen(kTypicalLog2);
  seen.insert(start);
  int depth = 1;  // of the positions in order[layerStart, layerEnd)
  size_t layerStart = 0, layerEnd = 1;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i == layerEnd) {
      layerStart = i;
      layerEnd = order.size();
      ++depth;
    }
    const Position p = order[i];
    const int skip = movedBy[i];
    bool won = false;
    forEachSlide(layout, p, occupancy(layout, p), [&](Position next, const Move& move) {
      if (won || move.blockId == skip || !seen.insert(next)) return;
      order.push_back(next);
      parent.push_back(uint32_t(i));
      movedBy.push_back(int16_t(move.blockId));
      won = isGoal(layout, next);
    });
    if (won) return Solution{SolveStatus::kSolved, movesAlong(layout, order, parent, uint32_t(order.size() - 1)), depth + 1};
  }
  const std::vector<Position> lastLayer(order.begin() + layerStart, order.end());
  return Solution{SolveStatus::kNoSolution, {}, depth + (layerTouchesItself(layout, lastLayer) ? 1 : 0)};
}

static void writeProgress(std::ostream& out, int depth) {
  out << "Depth searched:   " << 0;
  for (int d = 1; d <= depth; ++d) out << "\b\b\b" << std::setw(3) << d << std::flush;
}

static void writeWalkThrough(BlockList position, const SolutionMoves& moves, std::ostream& out, std::istream& in) {
  auto show = [&] {
    printBoard(position, out);
    out << "Press ENTER for next move\n" << std::flush;
    in.get();
  };
  show();
  for (const auto& [id, move] : moves) {
    for (Block& b : position) {
      if (b.id == id) {
        applyMove(b, move);
        break;
      }
    }
    show();
  }
}

SolutionMoves SolveBoard(BlockList& blocks, std::ostream& out, std::istream& in, SolveStatus* status) {
  Solution solution = findSolution(blocks);
  if (status) *status = solution.status;
  out << "\nSearching for a solution...\n";
  switch (solution.status) {
    case SolveStatus::kInvalidBlocks:
      out << "Invalid block list: " << checkBlocks(blocks)->describe() << "\n";
      break;
    case SolveStatus::kNoCart:
      out << kNoCartText;
      break;
    case SolveStatus::kNoSolution:
      writeProgress(out, solution.depth);
      out << kNoSolutionText;
      break;
    case SolveStatus::kSolved:
      writeProgress(out, solution.depth);
      out << "\n\nSolved!\n";
      writeWalkThrough(blocks, solution.moves, out, in);
      out << "Run free, prisoner, run! :-)\n";
      break;
  }
  return std::move(solution.moves);
}
