// The board of the level in play: where each block stands, how far a block
// may slide, moves made and taken back, and whether the cart has reached the
// exit. The game plays from it; what is drawn only shows it.
#pragma once

#include <string>

#include "core/board.h"

// The cells a block's top-left cell may take along its axis: columns of a
// horizontal block, rows of a vertical one, both ends included.
struct FreeRange {
  int min = 0;
  int max = 0;
  bool movable() const { return max != min; }
};

class LiveBoard {
 public:
  LiveBoard() = default;
  // The level's start position; blocks keep their ids and their order.
  explicit LiveBoard(BlockList start);

  const BlockList& blocks() const { return blocks_; }
  // The block with that id, or null.
  const Block* block(int id) const;
  // The id of the block covering the cell, or 0 (also outside the board).
  int blockAt(int col, int row) const;
  // Bounded by the board's edges and the nearest blocks on the block's line;
  // {0, 0} for an unknown id.
  FreeRange freeRange(int id) const;

  // The move that slides the block toward `along` (a column for a horizontal
  // block, a row for a vertical one), stopped at the ends of its free range;
  // blockId -1 when it would not move (or there is no such block).
  Move moveToward(int id, int along) const;
  // Makes a move, or takes it back. A move that names no block, goes across
  // the block's axis or leaves its free range changes nothing: false.
  bool apply(const Move& move);
  bool undo(const Move& move);
  // Every block back at its start.
  void reset() { blocks_ = start_; }

  // The cart's right end stands at the exit, the board's right edge.
  bool isWon() const;
  // The position as a board text, in the blocks' order.
  std::string boardText() const;

 private:
  Block* find(int id);

  BlockList start_;
  BlockList blocks_;
};
