#include "core/position.h"

#include <algorithm>
#include <bit>
#include <iterator>

static CellMask exitPathAt(const Piece& cart, int offset) {
  // Column + length even for a vertical cart, as the solver's rule reads.
  const int row = cart.horizontal ? cart.line : offset;
  const int col = cart.horizontal ? offset : cart.line;
  CellMask path = 0;
  for (int x = col + cart.length; x < kBoardSize; ++x) path |= cellBit(row, x);
  return path;
}

// The masks of piece i at every offset, from the cells of its line below
// each index (below[k]: the cells 0 .. k - 1).
static void describeMoves(Layout& layout, int i) {
  const Piece& piece = layout.pieces[i];
  CellMask cells[kBoardSize], below[kBoardSize + 1] = {0};
  for (int k = 0; k < kBoardSize; ++k) {
    cells[k] = piece.horizontal ? cellBit(piece.line, k) : cellBit(k, piece.line);
    below[k + 1] = below[k] | cells[k];
  }
  layout.lines[i] = below[kBoardSize];
  for (int k = 0; k < kBoardSize; ++k) {
    // A line off the board (a list that breaks the rules) is on no cell.
    if (const size_t cell = size_t(std::countr_zero(cells[k])); cell < std::size(layout.onLine))
      layout.onLine[cell] |= uint32_t(1) << i;
  }
  for (int o = 0; o < 8; ++o) {
    const int end = o + std::max(piece.length, 0);  // first index past the piece
    const bool onBoard = end <= kBoardSize;
    layout.masks[i][o] = onBoard ? below[end] & ~below[o] : 0;
    layout.before[i][o] = below[std::min(o, kBoardSize)];
    layout.after[i][o] = onBoard ? layout.lines[i] & ~below[end] : 0;
    layout.besides[i][o] = (o >= 1 && o <= kBoardSize ? cells[o - 1] : 0) | (end < kBoardSize ? cells[end] : 0);
  }
}

Position layoutOf(const BlockList& blocks, Layout& layout) {
  layout = Layout{};
  Position p = 0;
  for (const Block& b : blocks) {
    if (layout.count == kMaxBlocks) break;
    const int i = layout.count++;
    Piece& piece = layout.pieces[i];
    piece = Piece{b.id, b.kind, b.horizontal, b.length, b.horizontal ? b.row : b.col};
    if (b.kind == kKindCart && layout.cart < 0) {
      layout.cart = i;
      for (int o = 0; o < 8; ++o) layout.exitPath[o] = exitPathAt(piece, o);
    }
    describeMoves(layout, i);
    p = withOffset(p, i, b.horizontal ? b.col : b.row);
  }
  return p;
}

BlockList blocksOf(const Layout& layout, Position p) {
  BlockList blocks;
  for (int i = 0; i < layout.count; ++i) {
    const Piece& piece = layout.pieces[i];
    const int at = offsetOf(p, i);
    blocks.push_back(Block{piece.id, piece.horizontal ? piece.line : at, piece.horizontal ? at : piece.line,
                           piece.horizontal, piece.kind, piece.length});
  }
  return blocks;
}
