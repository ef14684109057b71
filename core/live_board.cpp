/*
 * Keeps a level's start position beside the current one and slides blocks on the latter. A slide
 * reaches blocks_ only through apply, which tests it against freeRange; undo passes apply the
 * reversed move. freeRange probes the cells on the block's line with blockAt, and moveToward uses
 * that range to turn a wished position into a move.
 */
#include "core/live_board.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/board_text.h"

// start_ is declared first and so initialised first; blocks_ then copies it.
LiveBoard::LiveBoard(BlockList start) : start_(std::move(start)), blocks_(start_) {}

const Block* LiveBoard::block(int id) const {
  for (const Block& b : blocks_)
    if (b.id == id) return &b;
  return nullptr;
}

Block* LiveBoard::find(int id) { return const_cast<Block*>(std::as_const(*this).block(id)); }

static bool covers(const Block& b, int col, int row) {
  if (b.horizontal) return row == b.row && col >= b.col && col < b.col + b.length;
  return col == b.col && row >= b.row && row < b.row + b.length;
}

int LiveBoard::blockAt(int col, int row) const {
  if (col < 0 || col >= kBoardSize || row < 0 || row >= kBoardSize) return 0;
  for (const Block& b : blocks_)
    if (covers(b, col, row)) return b.id;
  return 0;
}

FreeRange LiveBoard::freeRange(int id) const {
  const Block* b = block(id);
  if (!b) return {};
  const int start = b->horizontal ? b->col : b->row;
  auto taken = [&](int k) {
    const int at = b->horizontal ? blockAt(k, b->row) : blockAt(b->col, k);
    return at != 0 && at != id;
  };
  // A horizontal block 2 long at column 2, with columns 0, 1 and 4 empty and column 5 taken, gets
  // {0, 3}.
  FreeRange range{start, start};
  while (range.min > 0 && !taken(range.min - 1)) --range.min;
  while (range.max + b->length < kBoardSize && !taken(range.max + b->length)) ++range.max;
  return range;
}

Move LiveBoard::moveToward(int id, int along) const {
  const Block* b = block(id);
  if (!b) return {};
  const FreeRange range = freeRange(id);
  const int from = b->horizontal ? b->col : b->row, to = std::clamp(along, range.min, range.max);
  if (to == from) return {};
  const int towardStart = b->horizontal ? kLeft : kUp;
  return {id, std::abs(to - from), to < from ? towardStart : towardStart + 1};
}

bool LiveBoard::apply(const Move& move) {
  Block* b = find(move.blockId);
  if (!b || move.distance < 1 || move.direction < kLeft || move.direction > kDown) return false;
  if (b->horizontal != (move.direction == kLeft || move.direction == kRight)) return false;
  const FreeRange range = freeRange(move.blockId);
  Block moved = *b;
  applyMove(moved, move);
  // The free range has no gaps, so an end position inside it means that the cells passed over are
  // free too.
  const int to = moved.horizontal ? moved.col : moved.row;
  if (to < range.min || to > range.max) return false;
  *b = moved;
  return true;
}

bool LiveBoard::undo(const Move& move) {
  // Taking a move back is the same slide the other way.
  Move back = move;
  // Directions come in pairs, 0 with 1 and 2 with 3, so flipping the lowest bit reverses one. The
  // negative distance undoMove uses would not do here, as apply refuses distances below 1.
  back.direction = move.direction ^ 1;
  return apply(back);
}

bool LiveBoard::isWon() const {
  for (const Block& b : blocks_)
    if (b.kind == kKindCart) return b.horizontal && b.col + b.length == kBoardSize;
  return false;
}

std::string LiveBoard::boardText() const { return formatBoardText(blocks_); }
