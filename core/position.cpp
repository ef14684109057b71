#include "core/position.h"

static CellMask exitPathAt(const Piece& cart, int offset) {
  // Column + length even for a vertical cart, as the solver's rule reads.
  const int row = cart.horizontal ? cart.line : offset;
  const int col = cart.horizontal ? offset : cart.line;
  CellMask path = 0;
  for (int x = col + cart.length; x < kBoardSize; ++x) path |= cellBit(row, x);
  return path;
}

static CellMask maskAt(const Piece& piece, int offset) {
  CellMask m = 0;
  for (int k = 0; k < piece.length; ++k) {
    const int along = offset + k;
    if (along >= kBoardSize) return 0;
    m |= piece.horizontal ? cellBit(piece.line, along) : cellBit(along, piece.line);
  }
  return m;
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
    for (int o = 0; o < 8; ++o) {
      layout.masks[i][o] = maskAt(piece, o);
      for (int k = 0; k < kBoardSize; ++k) {
        const CellMask cell = piece.horizontal ? cellBit(piece.line, k) : cellBit(k, piece.line);
        layout.lines[i] |= cell;
        if (k == o - 1 || k == o + piece.length) layout.besides[i][o] |= cell;
        if (k < o) layout.before[i][o] |= cell;
        if (k >= o + piece.length) layout.after[i][o] |= cell;
      }
    }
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
