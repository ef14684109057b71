#include "core/solver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/board_text.h"
#include "core/position.h"

const char* const kNoSolutionText = "\n\nNo solution: the cart cannot reach the exit.\n";
const char* const kNoCartText = "No cart on the board: nothing to solve.\n";

namespace {

// Open addressing with linear probing; no position uses all 64 bits, so the
// all-ones word marks an empty slot. It stays at most half full.
class PositionSet {
 public:
  // Empties the set to 2^log2 slots, keeping the memory it has.
  void clear(int log2) {
    slots_.assign(size_t(1) << log2, kEmpty);
    mask_ = slots_.size() - 1;
    shift_ = 64 - log2;
    count_ = 0;
  }

  // False when p is in the set already.
  bool insert(Position p) {
    size_t at = slotOf(p);
    for (Position held; (held = slots_[at]) != kEmpty; at = (at + 1) & mask_) {
      if (held == p) return false;
    }
    slots_[at] = p;
    if (++count_ > mask_ / 2) grow();
    return true;
  }

  size_t bytes() const { return (slots_.capacity() + spare_.capacity()) * sizeof(Position); }

 private:
  static constexpr Position kEmpty = ~Position(0);
  static constexpr int kGrowthLog2 = 1;

  size_t slotOf(Position p) const { return size_t((p * 0x9E3779B97F4A7C15ull) >> shift_); }

  void grow() {
    spare_.swap(slots_);
    const size_t count = count_;
    clear(64 - shift_ + kGrowthLog2);
    count_ = count;
    for (Position p : spare_) {
      if (p == kEmpty) continue;
      size_t at = slotOf(p);
      while (slots_[at] != kEmpty) at = (at + 1) & mask_;
      slots_[at] = p;
    }
  }

  std::vector<Position> slots_, spare_;
  size_t mask_ = 0;
  int shift_ = 0;
  size_t count_ = 0;
};

// What a search remembers of a position it met.
struct Entry {
  Position position;
  CellMask covered;  // the cells it covers
  CellMask swept;    // the cells the slide that reached it passed over
  uint32_t parent;   // the entry it was reached from
  int8_t movedBy;    // the piece that moved to reach it
};

// The positions met, in the order met, with the set of them. One per thread,
// kept from search to search: a hint or a check of the catalogue solves many
// positions, and fresh memory for each cost more than a small search itself.
// One record per position, so that queueing one is a single append.
struct SearchLists {
  std::vector<Entry> entries;
  PositionSet seen;

  void start(Position p, CellMask occupied) {
    entries.assign(1, Entry{p, occupied, 0, 0, -1});
    seen.clear(kFirstLog2);
    seen.insert(p);
  }

  void add(const Layout& layout, const Slide& s, size_t from) {
    const int before = offsetOf(entries[from].position, s.piece), after = offsetOf(s.next, s.piece);
    entries.push_back(Entry{s.next, s.occupied, spanOf(layout, s.piece, std::min(before, after), std::max(before, after)),
                            uint32_t(from), int8_t(s.piece)});
  }

  // The memory of the last search stays for the next, which is most often a
  // hint from the same cluster: fresh pages for a deep one cost several times
  // the search itself. Only a search larger than a phone should keep gives it back.
  void finish() {
    if (entries.capacity() * sizeof(Entry) + seen.bytes() <= kKeptBytes) return;
    *this = SearchLists{};
  }

  static constexpr int kFirstLog2 = 13;  // 64 KB: room for most searches in the second-level cache
  // The largest clusters of the catalogue take some 10 MB (82,000 positions).
  static constexpr size_t kKeptBytes = size_t(32) << 20;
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

SolutionMoves movesAlong(const Layout& layout, const SearchLists& lists, uint32_t goal) {
  SolutionMoves moves;
  for (uint32_t at = goal; at != 0; at = lists.entries[at].parent) {
    const Move move = slideBetween(layout, lists.entries[lists.entries[at].parent].position, lists.entries[at].position);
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
    forEachSlide(layout, p, occupancy(layout, p), [&](const Slide& s) {
      touches = touches || std::binary_search(layer.begin(), layer.end(), s.next);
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

  thread_local SearchLists lists;
  lists.start(start, occupancy(layout, start));
  Solution solution{SolveStatus::kNoSolution, {}, 1};
  size_t layerStart = 0, layerEnd = 1;  // the layer at depth solution.depth
  for (size_t i = 0; i < lists.entries.size() && solution.status != SolveStatus::kSolved; ++i) {
    if (i == layerEnd) {
      layerStart = i;
      layerEnd = lists.entries.size();
      ++solution.depth;
    }
    bool won = false;
    // Slides left out, all leading to positions met already: those of the
    // piece that moved last reach neighbours of the parent; and a piece
    // listed before it that never meets the cells it passed over could have
    // moved first, from the parent, to a position queued earlier, whose
    // expansion met the same result.
    const Entry entry = lists.entries[i];  // a copy: queueing may move the list
    forEachSlide(layout, entry.position, entry.covered, [&](const Slide& s) {
      if (won || !lists.seen.insert(s.next)) return;
      lists.add(layout, s, i);
      won = isGoal(layout, s.next, s.occupied);
    }, LastSlide{entry.movedBy, entry.swept});
    if (won) solution = Solution{SolveStatus::kSolved, movesAlong(layout, lists, uint32_t(lists.entries.size() - 1)), solution.depth + 1};
  }
  if (solution.status == SolveStatus::kNoSolution) {
    std::vector<Position> lastLayer;
    for (size_t i = layerStart; i < lists.entries.size(); ++i) lastLayer.push_back(lists.entries[i].position);
    solution.depth += layerTouchesItself(layout, lastLayer) ? 1 : 0;
  }
  lists.finish();
  return solution;
}

// The progress line, each depth written over the last in a field of three.
// The search is over before any text is written, so the line is drawn in one
// piece: the stream's number formatting, depth by depth, took about 3% of
// the instructions of a small solve.
static void writeProgress(std::ostream& out, int depth) {
  std::string text = "Depth searched:   0";
  for (int d = 1; d <= depth; ++d) {
    char digits[16];
    const int width = int(std::to_chars(digits, std::end(digits), d).ptr - digits);
    text.append("\b\b\b").append(size_t(std::max(3 - width, 0)), ' ').append(digits, size_t(width));
  }
  out << text << std::flush;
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
