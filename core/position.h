// The compact form of a position for fast search. A level's block shapes never
// change during play, so they live once in a Layout; a position is then one
// 64-bit word holding each block's offset along its axis (3 bits per block).
#pragma once

#include <cstdint>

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
bool isGoal(const Layout& layout, Position p, CellMask occupied);
inline bool isGoal(const Layout& layout, Position p) { return isGoal(layout, p, occupancy(layout, p)); }

// Builds the layout of a block list and returns the list's own position. The
// list must be valid (at most kMaxBlocks blocks, all on the board): extra blocks
// are dropped and off-board offsets cover no cell.
Position layoutOf(const BlockList& blocks, Layout& layout);
BlockList blocksOf(const Layout& layout, Position p);

// Calls visit(next, move) for every slide of the position, in the order the
// solver settles ties by: blocks in list order; left then right, or up then
// down; each direction by increasing distance.
template <class Visit>
void forEachSlide(const Layout& layout, Position p, CellMask occupied, Visit&& visit) {
  for (int i = 0; i < layout.count; ++i) {
    const Piece& piece = layout.pieces[i];
    const int at = offsetOf(p, i);
    const int towardStart = piece.horizontal ? kLeft : kUp;
    for (int s = 1; at - s >= 0; ++s) {
      const int cell = at - s;
      if (occupied & (piece.horizontal ? cellBit(piece.line, cell) : cellBit(cell, piece.line))) break;
      visit(withOffset(p, i, at - s), Move{piece.id, s, towardStart});
    }
    for (int s = 1; at + s + piece.length - 1 < kBoardSize; ++s) {
      const int cell = at + s + piece.length - 1;
      if (occupied & (piece.horizontal ? cellBit(piece.line, cell) : cellBit(cell, piece.line))) break;
      visit(withOffset(p, i, at + s), Move{piece.id, s, towardStart + 1});
    }
  }
}
