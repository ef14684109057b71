/*
 * Searches all positions of one layout at once, outwards from the won ones, and splits those that
 * can reach a win into clusters. A position is a slot (one placement of all rows) plus a rank per
 * occupied column, which gives both a dense array index and a packed state. setRows prepares the
 * rows, and index then adds one set of columns. After that seed, spread and collect run in this
 * order, sharing the distance and parent arrays that everyBlockMoves reads later. release comes
 * last, before index replaces the slots it goes through.
 */
#include "tools/levels/layout_search.h"

#include <algorithm>

namespace {

constexpr uint8_t kUnreached = 0xFF;  // distances stay far below: 50 slides is the most on a 6 x 6 board
constexpr uint32_t kNoCluster = ~uint32_t(0);
// All bits set, so a real position replaces it in the least-so-far comparisons of collect.
constexpr Position kNoPosition = ~Position(0);
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;

// A state keeps the slot in its low kSlotBits, then kRankBits for each column that has blocks,
// counted by k and not by board column.
int rankAt(LayoutState state, int k) { return int(state >> (kSlotBits + kRankBits * k)) & ((1 << kRankBits) - 1); }

LayoutState withRank(LayoutState state, int k, int rank) {
  const int shift = kSlotBits + kRankBits * k;
  return (state & ~(LayoutState((1 << kRankBits) - 1) << shift)) | LayoutState(rank) << shift;
}

}  // namespace

LayoutSearch::LayoutSearch(const LineTables& lines, int exitRow)
    : lines_(lines), side_(lines.side()), exitRow_(exitRow), lineMask_((1u << lines.side()) - 1) {}

// Numbers the rows' placements in mixed radix with row 0 fastest. If rows 0 and 1 have 3 and 2
// placements, their strides are 1 and 3, and ids 2 and 1 give h = 2 + 3 = 5.
void LayoutSearch::setRows(const RowsLayout& rows) {
  // Each row's share of what a rows' placement gives, per placement id: the
  // cells it takes in each column (column c in byte c), its blocks' offsets as
  // Position bits, and where the cart ends.
  uint64_t columnCells[kMaxSide][kMaxPlacements] = {};
  Position offsets[kMaxSide][kMaxPlacements] = {};
  uint8_t cartEnd[kMaxPlacements] = {};
  rowPlacementCount_ = 1;
  rowBlocks_ = 0;
  rowCount_ = 0;
  int piece = 1;  // the cart is piece 0
  for (int r = 0; r < side_; ++r) {
    rowSequence_[r] = rows.sequence[r];
    const LineSequence& seq = lines_.sequence(rowSequence_[r]);
    const auto& placements = lines_.placements(rowSequence_[r]);
    for (size_t id = 0; id < placements.size(); ++id) {
      // Turns row cells into column masks: a block on row 2, column 3 sets bit 8 * 3 + 2 = 26.
      for (int c = 0; c < side_; ++c) columnCells[r][id] |= uint64_t(placements[id].cells >> c & 1) << (8 * c + r);
      for (int b = 0, p = piece; b < seq.count; ++b) {
        // The cart is the last block on the exit row. It takes offset field 0 and leaves p alone,
        // so the other blocks are numbered from 1 without a gap.
        const bool cart = r == exitRow_ && b == seq.count - 1;
        if (cart) cartEnd[id] = uint8_t(placements[id].offsets[b] + seq.lengths[b]);
        offsets[r][id] |= Position(placements[id].offsets[b]) << (kOffsetBits * (cart ? 0 : p++));
      }
    }
    for (int b = 0; b < seq.count; ++b) rowPiece_[r][b] = r == exitRow_ && b == seq.count - 1 ? 0 : piece + b;
    piece += seq.count - (r == exitRow_ ? 1 : 0);
    if (seq.count) rows_[rowCount_++] = r;
    rowStride_[r] = uint32_t(rowPlacementCount_);
    rowPlacementCount_ *= int(placements.size());
    rowBlocks_ += seq.count;
  }
  const auto count = size_t(rowPlacementCount_);
  rowPlacements_.resize(count * side_);
  columnMasks_.resize(count);
  cartEnds_.resize(count);
  rowPositions_.resize(count);
  slotOf_.assign(count, -1);
  int ids[kMaxSide] = {};
  for (size_t h = 0; h < count; ++h) {
    uint64_t masks = 0;
    Position p = 0;
    for (int r = 0; r < side_; ++r) {
      rowPlacements_[h * side_ + r] = uint8_t(ids[r]);
      masks |= columnCells[r][ids[r]];
      p |= offsets[r][ids[r]];
    }
    columnMasks_[h] = masks;
    rowPositions_[h] = p;
    cartEnds_[h] = cartEnd[ids[exitRow_]];
    // Counts up like an odometer, a row that wraps to 0 carrying into the next. The order has to
    // agree with rowStride_, by which forEachNeighbour jumps from one h to another.
    for (int r = 0; r < side_ && ++ids[r] == int(lines_.placements(rowSequence_[r]).size()); ++r) ids[r] = 0;
  }
}

// A layout holds at most (6 placements)^6 rows' placements times as many for
// the columns, 2.2e9 positions, so 32-bit indices always do.
bool LayoutSearch::index(const int* columnSequences, const std::vector<uint32_t>& hs) {
  // The rows' blocks, cart included, hold pieces 0 to rowBlocks_ - 1, so the columns' pieces
  // follow on.
  int piece = rowBlocks_;
  columnCount_ = 0;
  for (int c = 0; c < side_; ++c) {
    columnSequence_[c] = columnSequences[c];
    const LineSequence& seq = lines_.sequence(columnSequence_[c]);
    if (!seq.count) continue;
    const int k = columnCount_++;
    columns_[k] = c;
    for (int b = 0; b < seq.count; ++b) columnPiece_[k][b] = piece + b;
    const auto& placements = lines_.placements(columnSequence_[c]);
    for (size_t id = 0; id < placements.size(); ++id) {
      columnCells_[k][id] = 0;
      columnPositions_[k][id] = 0;
      for (int row = 0; row < side_; ++row) {
        // Row by row here, unlike the column masks of setRows, so that forEachNeighbour can shift
        // out the cells of a whole row.
        if (placements[id].cells >> row & 1) columnCells_[k][id] |= uint64_t(1) << (row * side_ + c);
      }
      for (int b = 0; b < seq.count; ++b)
        columnPositions_[k][id] |= Position(placements[id].offsets[b]) << (kOffsetBits * (piece + b));
    }
    piece += seq.count;
  }
  columnPieceCount_ = piece - rowBlocks_;
  slots_.clear();
  total_ = 0;
  for (uint32_t h : hs) {
    Slot slot;
    slot.h = h;
    slot.offset = uint32_t(total_);
    uint32_t stride = 1;
    for (int k = 0; k < columnCount_; ++k) {
      slot.fit[k] = &lines_.fit(columnSequence_[columns_[k]], columnMask(h, columns_[k]));
      // The first column varies fastest: fits of 4 and 3 placements get strides 1 and 4, and the
      // slot takes 12 indices from its offset.
      slot.stride[k] = stride;
      stride *= slot.fit[k]->count;
    }
    slotOf_[h] = int32_t(slots_.size());
    slots_.push_back(slot);
    total_ += stride;
  }
  return total_ > 0;
}

uint32_t LayoutSearch::endOf(size_t slot) const {
  return slot + 1 < slots_.size() ? slots_[slot + 1].offset : uint32_t(total_);
}

LayoutState LayoutSearch::stateOf(size_t slot, const int* ranks) const {
  LayoutState state = slot;
  for (int k = 0; k < columnCount_; ++k) state |= LayoutState(ranks[k]) << (kSlotBits + kRankBits * k);
  return state;
}

// The cart's way out is clear of every column's blocks.
bool LayoutSearch::won(const Slot& slot, const int* ranks) const {
  // No row block stands beyond the cart, so only columns from its end on can bar it: with cartEnd
  // 4 on a side of 6, columns 4 and 5.
  const int cartEnd = cartEnds_[slot.h];
  for (int k = 0; k < columnCount_; ++k) {
    if (columns_[k] >= cartEnd && (slot.fit[k]->cells[ranks[k]] >> exitRow_ & 1)) return false;
  }
  return true;
}

// Each piece has its own offset field, so the rows' and columns' shares can simply be or-ed
// together.
Position LayoutSearch::positionOf(const Slot& slot, const int* ranks) const {
  Position p = rowPositions_[slot.h];
  for (int k = 0; k < columnCount_; ++k) p |= columnPositions_[k][slot.fit[k]->placement[ranks[k]]];
  return p;
}

// Index order within a slot: the first column's rank changes fastest.
void LayoutSearch::seed() {
  distance_.assign(total_, kUnreached);
  // Not cleared: an entry means something only once distance_ is set, so check that before calling
  // find.
  parent_.resize(total_);
  seen_.assign(total_, 0);
  // Walks are stamped from 1 up, so the zeros in seen_ match none of them.
  walk_ = 0;
  queue_.clear();
  for (size_t s = 0; s < slots_.size(); ++s) {
    const Slot& slot = slots_[s];
    int ranks[kMaxSide] = {};
    for (uint32_t i = slot.offset, end = endOf(s); i < end; ++i) {
      if (won(slot, ranks)) {
        distance_[i] = 0;
        parent_[i] = i;
        queue_.push_back(stateOf(s, ranks));
      }
      for (int k = 0; k < columnCount_ && ++ranks[k] == slot.fit[k]->count; ++k) ranks[k] = 0;
    }
  }
}

// Follows parents to the root, pointing each visited entry at its grandparent to shorten later
// lookups.
uint32_t LayoutSearch::find(uint32_t i) {
  while (parent_[i] != i) {
    parent_[i] = parent_[parent_[i]];
    i = parent_[i];
  }
  return i;
}

void LayoutSearch::unite(uint32_t a, uint32_t b) {
  a = find(a);
  b = find(b);
  // Only won positions start as roots, and the smaller index stays root, so a finished cluster is
  // named by its lowest won index.
  if (a != b) parent_[std::max(a, b)] = std::min(a, b);
}

// Calls visit with the index, the state and the moved piece for each single slide from `state`.
// The index comes from strides, without a lookup of the position.
template <class Visit>
void LayoutSearch::forEachNeighbour(LayoutState state, Visit&& visit) const {
  const Slot& slot = slots_[state & kSlotMask];
  int ranks[kMaxSide];
  uint8_t ids[kMaxSide];
  uint32_t at = slot.offset;
  uint64_t cells = 0;  // the columns' blocks
  for (int k = 0; k < columnCount_; ++k) {
    ranks[k] = rankAt(state, k);
    ids[k] = slot.fit[k]->placement[ranks[k]];
    at += uint32_t(ranks[k]) * slot.stride[k];
    cells |= columnCells_[k][ids[k]];
  }
  // Columns: a slide changes one column's rank.
  for (int k = 0; k < columnCount_; ++k) {
    const LineFit& fit = *slot.fit[k];
    const int rank = ranks[k];
    for (int n = 0; n < fit.slideCount[rank]; ++n) {
      const int to = fit.slides[rank][n];
      // A negative difference wraps in unsigned arithmetic and still lands right: from rank 3 to 1
      // at stride 4 the index drops by 8.
      visit(at + uint32_t(to - rank) * slot.stride[k], withRank(state, k, to), columnPiece_[k][fit.slider[rank][n]]);
    }
  }
  // Rows: a slide changes the rows' placement, so each column is ranked
  // again among the placements the new one leaves it.
  for (int j = 0; j < rowCount_; ++j) {
    const int r = rows_[j];
    // The row's own fit is looked up by the cells the columns take in it; for row 2 on a side of 6
    // that is a shift by 12.
    const LineFit& fit = lines_.fit(rowSequence_[r], unsigned(cells >> (r * side_)) & lineMask_);
    const int id = rowPlacements_[slot.h * side_ + r];
    const int rank = fit.rankOf[id];
    for (int n = 0; n < fit.slideCount[rank]; ++n) {
      const int toId = fit.placement[fit.slides[rank][n]];
      const uint32_t h = slot.h + uint32_t(toId - id) * rowStride_[r];
      const auto s = uint32_t(slotOf_[h]);  // the columns still fit: the block moved into free cells
      const Slot& other = slots_[s];
      uint32_t to = other.offset;
      LayoutState reached = s;
      for (int k = 0; k < columnCount_; ++k) {
        // The column's blocks stay put, yet their rank may change: placement 3 can be third in one
        // fit and second in another that allows fewer.
        const int columnRank = other.fit[k]->rankOf[ids[k]];
        to += uint32_t(columnRank) * other.stride[k];
        reached |= LayoutState(columnRank) << (kSlotBits + kRankBits * k);
      }
      visit(to, reached, rowPiece_[r][fit.slider[rank][n]]);
    }
  }
}

// Breadth first from all won positions together. Slides can be undone, so the first distance found
// is the fewest slides to a win; positions that cannot reach one stay kUnreached.
void LayoutSearch::spread() {
  for (size_t head = 0; head < queue_.size(); ++head) {
    const LayoutState state = queue_[head];
    const uint32_t at = indexOf(state);
    const auto next = uint8_t(distance_[at] + 1);
    const uint32_t label = parent_[at];
    forEachNeighbour(state, [&](uint32_t to, LayoutState reached, int) {
      if (distance_[to] == kUnreached) {
        distance_[to] = next;
        parent_[to] = label;
        queue_.push_back(reached);
      } else if (parent_[to] != label) {
        // Two searches have met, so their clusters are one. Equal parents already prove that,
        // which spares most calls the two finds.
        unite(at, to);
      }
    });
  }
}

uint32_t LayoutSearch::indexOf(LayoutState state) const {
  const Slot& slot = slots_[state & kSlotMask];
  uint32_t at = slot.offset;
  for (int k = 0; k < columnCount_; ++k) at += uint32_t(rankAt(state, k)) * slot.stride[k];
  return at;
}

// Walks from the hardest member along slides that come one nearer to a win, collecting the pieces
// they move, and stops early once all have. It needs the distances left by spread.
bool LayoutSearch::everyBlockMoves(const LayoutCluster& cluster) {
  const int pieces = rowBlocks_ + columnPieceCount_;
  // One bit a piece: 5 pieces give 31.
  const uint32_t all = (uint32_t(1) << pieces) - 1;
  uint32_t moved = 1;  // the cart need not move before it drives out
  ++walk_;
  walked_.assign(1, cluster.hardest);
  seen_[indexOf(cluster.hardest)] = walk_;
  for (size_t head = 0; head < walked_.size() && moved != all; ++head) {
    const LayoutState state = walked_[head];
    // At a won position this is -1, which no stored distance equals, so the walk ends there.
    const int nearer = distance_[indexOf(state)] - 1;
    forEachNeighbour(state, [&](uint32_t to, LayoutState reached, int piece) {
      if (distance_[to] != nearer) return;
      moved |= uint32_t(1) << piece;
      if (seen_[to] != walk_) {
        seen_[to] = walk_;
        walked_.push_back(reached);
      }
    });
  }
  return moved == all;
}

void LayoutSearch::collect() {
  clusterOfRoot_.assign(total_, kNoCluster);
  clusters_.clear();
  hardestPositions_.clear();  // the Position of each cluster's hardest member so far
  for (size_t s = 0; s < slots_.size(); ++s) {
    const Slot& slot = slots_[s];
    int ranks[kMaxSide] = {};
    for (uint32_t i = slot.offset, end = endOf(s); i < end; ++i) {
      if (distance_[i] != kUnreached) {
        uint32_t& id = clusterOfRoot_[find(i)];
        if (id == kNoCluster) {
          id = uint32_t(clusters_.size());
          // Hardness starts at -1 so that even a member at distance 0 counts as the hardest so
          // far.
          clusters_.push_back(LayoutCluster{-1, 0, 0, kNoPosition});
          hardestPositions_.push_back(kNoPosition);
        }
        LayoutCluster& c = clusters_[id];
        const Position p = positionOf(slot, ranks);
        const int depth = distance_[i];
        ++c.size;
        c.least = std::min(c.least, p);
        // Ties go to the least Position, so the choice does not hang on the order of the scan.
        if (depth > c.hardness || (depth == c.hardness && p < hardestPositions_[id])) {
          c.hardness = depth;
          c.hardest = stateOf(s, ranks);
          hardestPositions_[id] = p;
        }
      }
      // Ranks advance for unreached positions too, or they would fall out of step with i.
      for (int k = 0; k < columnCount_ && ++ranks[k] == slot.fit[k]->count; ++k) ranks[k] = 0;
    }
  }
  for (LayoutCluster& c : clusters_) c.hardness += 1;  // the cart's drive out
}

// Resets just the entries that index filled, rather than the whole table.
void LayoutSearch::release() {
  for (const Slot& slot : slots_) slotOf_[slot.h] = -1;
}

// Lists the cart, then the rows' blocks, then the columns', the same order as the piece numbers.
BlockList LayoutSearch::blocksOf(LayoutState state) const {
  const Slot& slot = slots_[state & kSlotMask];
  BlockList blocks;
  int id = 1;
  auto add = [&](int row, int col, bool horizontal, int kind, int length) {
    blocks.push_back(Block{id++, row, col, horizontal, kind, length});
  };
  const LineSequence& exit = lines_.sequence(rowSequence_[exitRow_]);
  add(exitRow_, cartEnds_[slot.h] - 2, true, kKindCart, 2);
  for (int r = 0; r < side_; ++r) {
    const LineSequence& seq = lines_.sequence(rowSequence_[r]);
    const LinePlacement& placed = lines_.placements(rowSequence_[r])[rowPlacements_[slot.h * side_ + r]];
    for (int b = 0; b < seq.count; ++b) {
      if (r == exitRow_ && b == exit.count - 1) continue;
      add(r, placed.offsets[b], true, kKindBlock, seq.lengths[b]);
    }
  }
  for (int k = 0; k < columnCount_; ++k) {
    const int c = columns_[k];
    const LineSequence& seq = lines_.sequence(columnSequence_[c]);
    const LinePlacement& placed = lines_.placements(columnSequence_[c])[slot.fit[k]->placement[rankAt(state, k)]];
    for (int b = 0; b < seq.count; ++b) add(placed.offsets[b], c, false, kKindBlock, seq.lengths[b]);
  }
  return blocks;
}

// Reads the sequence ids as digits in base sequenceCount(), rows before columns: with 10
// sequences, ids 3 and 7 in turn make 37.
uint64_t LayoutSearch::layoutCode() const {
  uint64_t code = 0;
  for (int r = 0; r < side_; ++r) code = code * uint64_t(lines_.sequenceCount()) + uint64_t(rowSequence_[r]);
  for (int c = 0; c < side_; ++c) code = code * uint64_t(lines_.sequenceCount()) + uint64_t(columnSequence_[c]);
  return code;
}
