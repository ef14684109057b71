// The compact form of a position for fast search. A level's block shapes never
// change during play, so they live once in a Layout; a position is then one
// 64-bit word holding each block's offset along its axis (3 bits per block).
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "core/board.h"

using Position = uint64_t;
using CellMask = uint64_t;  // bit row * 6 + col set where a cell is covered

constexpr int kOffsetBits = 3;

struct Piece {
  int id = 0;
  int kind = kKindBlock;
  bool horizontal = false;
  int length = 0;
  int line = 0;  // the fixed coordinate: row of a horizontal block, column of a vertical one
};

struct Layout {
  int count = 0;
  int cart = -1;  // index of the first cart piece; -1 when the position has none
  Piece pieces[kMaxBlocks];
  CellMask masks[kMaxBlocks][8];  // cells of piece i at offset o (0 when off the board)
  CellMask exitPath[8];           // cells that must be free for the cart at offset o to win
  CellMask besides[kMaxBlocks][8];  // the cells just before and after piece i at offset o
  CellMask lines[kMaxBlocks];      // the cells of piece i's row or column
  CellMask before[kMaxBlocks][8];  // the cells of piece i's line before it at offset o
  CellMask after[kMaxBlocks][8];   // and after it
  uint32_t onLine[kBoardSize * kBoardSize];  // bit i set where the cell lies on piece i's line
};

inline int offsetOf(Position p, int piece) { return int(p >> (kOffsetBits * piece)) & 7; }

inline Position withOffset(Position p, int piece, int offset) {
  const int shift = kOffsetBits * piece;
  return (p & ~(Position(7) << shift)) | (Position(offset & 7) << shift);
}

inline CellMask cellBit(int row, int col) { return CellMask(1) << (row * kBoardSize + col); }

inline CellMask occupancy(const Layout& layout, Position p) {
  CellMask m = 0;
  for (int i = 0; i < layout.count; ++i) m |= layout.masks[i][offsetOf(p, i)];
  return m;
}

// The cart's path to the right edge is clear. A layout without a cart never wins.
inline bool isGoal(const Layout& layout, Position p, CellMask occupied) {
  return layout.cart >= 0 && (occupied & layout.exitPath[offsetOf(p, layout.cart)]) == 0;
}
inline bool isGoal(const Layout& layout, Position p) { return isGoal(layout, p, occupancy(layout, p)); }

// Builds the layout of a block list and returns the list's own position. The
// list must be valid (at most kMaxBlocks blocks, all on the board): extra blocks
// are dropped and off-board offsets cover no cell.
Position layoutOf(const BlockList& blocks, Layout& layout);
BlockList blocksOf(const Layout& layout, Position p);

// One slide of a block: the position it leads to and its covered cells, the
// piece that moved and the move as the game plays it.
struct Slide {
  Position next;
  CellMask occupied;
  int piece;
  Move move;
};

// Where along a line a cell bit lies, as tables indexed without branches:
// pastBit[w] is one past the cell of bit w - 1 (0 for w = 0), atBit[b] the
// cell of bit b (the board's size for kNoCellBit, which no cell uses).
struct AxisTables {
  int8_t pastBit[65];
  int8_t atBit[64];
};
constexpr CellMask kNoCellBit = CellMask(1) << 63;
constexpr AxisTables axisTables(bool horizontal) {
  AxisTables t{};
  for (int b = 0; b < 64; ++b) {
    const int along = b >= kBoardSize * kBoardSize ? kBoardSize : horizontal ? b % kBoardSize : b / kBoardSize;
    t.atBit[b] = int8_t(along);
    t.pastBit[b + 1] = int8_t(along + 1);
  }
  return t;
}
inline constexpr AxisTables kAxes[2] = {axisTables(false), axisTables(true)};

// The cells of piece i's line from its cells at offset `from` to its cells at `to`.
inline CellMask spanOf(const Layout& layout, int i, int from, int to) {
  return layout.lines[i] & ~layout.before[i][from] & ~layout.after[i][to];
}

// The slide a position was reached by: the piece and the cells it passed over.
struct LastSlide {
  int piece = -1;
  CellMask swept = 0;
};

// The pieces with a free cell just before or after them. Most pieces are
// stuck on both sides; one test a piece, without branches, finds the others.
// The pieces go from the last to the first, each doubling the mask so that
// piece i ends on bit i, with the piece's offset taken from the top of the
// shifted position: the fewest instructions per piece we found.
inline uint32_t unstuckPieces(const Layout& layout, Position p, CellMask occupied) {
  static_assert(kMaxBlocks <= 32, "a piece mask is 32 bits");
  if (layout.count == 0) return 0;
  uint32_t unstuck = 0;
  Position rest = p << (64 - kOffsetBits * layout.count);
  for (auto besides = layout.besides + layout.count; besides-- != layout.besides; rest <<= kOffsetBits) {
    unstuck = unstuck * 2 + ((~occupied & (*besides)[rest >> (64 - kOffsetBits)]) != 0);
  }
  return unstuck;
}

// A cheap first cut of the pieces left out after the last slide: its own, and
// those listed before it whose line meets no cell it left free, as only
// through those cells can a piece reach the cells it passed over. Returns the
// pieces still to try; forEachSlide tests the earlier ones' whole runs.
inline uint32_t piecesWorthTrying(const Layout& layout, CellMask occupied, LastSlide last) {
  if (last.piece < 0) return ~uint32_t(0);
  uint32_t meetsLeft = 0;
  for (CellMask left = last.swept & ~occupied; left; left &= left - 1) {
    meetsLeft |= layout.onLine[std::countr_zero(left)];
  }
  const uint32_t piece = uint32_t(1) << last.piece, earlier = piece - 1;
  return ~piece & ~(earlier & ~meetsLeft);
}

// Calls visit(slide) for every slide of the position, in the order the solver
// settles ties by: blocks in list order; left then right, or up then down;
// each direction by increasing distance. Leaves out, as the solver can, the
// slides of the last slide's piece and those of earlier pieces whose whole
// run stays clear of the cells it passed over.
template <class Visit>
void forEachSlide(const Layout& layout, Position p, CellMask occupied, Visit&& visit, LastSlide last = {}) {
  uint32_t tried = unstuckPieces(layout, p, occupied) & piecesWorthTrying(layout, occupied, last);
  for (; tried; tried &= tried - 1) {
    const int i = std::countr_zero(tried), at = offsetOf(p, i);
    // The nearest covered cell on each side along the piece's line bounds its slides.
    const CellMask before = occupied & layout.before[i][at], after = occupied & layout.after[i][at];
    const AxisTables& axis = kAxes[layout.pieces[i].horizontal];
    const int lowest = axis.pastBit[std::bit_width(before)];
    const int highest = axis.atBit[std::countr_zero(after | kNoCellBit)] - layout.pieces[i].length;
    if (i < last.piece && !(spanOf(layout, i, lowest, highest) & last.swept)) continue;
    // Toward the start by increasing distance, then toward the end; one call
    // site, so the visitor is inlined once.
    const int id = layout.pieces[i].id, towardStart = layout.pieces[i].horizontal ? kLeft : kUp;
    const CellMask without = occupied & ~layout.masks[i][at];
    const Position unit = Position(1) << (kOffsetBits * i);
    for (int k = 1, back = at - lowest; k <= highest - lowest; ++k) {
      const int to = k <= back ? at - k : at + k - back;
      visit(Slide{p + Position(to - at) * unit, without | layout.masks[i][to], i,
                  Move{id, std::abs(to - at), k <= back ? towardStart : towardStart + 1}});
    }
  }
}
