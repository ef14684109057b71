// The board model: blocks, positions and moves of the 6 x 6 board, the string
// splitter for board texts, and the text drawing the solver prints.
#pragma once

#include <cstdint>
#include <cstring>
#include <iostream>
#include <list>
#include <string>
#include <vector>

constexpr int kBoardSize = 6;
constexpr int kMaxBlocks = 18;
constexpr int kExitRow = 2;  // the text drawing always shows the exit at the end of row 2

constexpr int kKindBlock = 1;
constexpr int kKindCart = 2;

enum MoveDirection { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };

struct Block {
  int id = 0;
  int row = 0;
  int col = 0;
  bool horizontal = false;
  int kind = 0;  // kKindBlock or kKindCart
  int length = 0;
};

// Walked front to back; the order is part of a position's identity.
using BlockList = std::list<Block>;

// A fixed-size snapshot of a block list. Identity and order use `blocks` only.
struct Board {
  int32_t cells[kBoardSize * kBoardSize];
  int32_t blocks[kMaxBlocks];  // id | row << 8 | col << 16, in list order
};

inline bool operator<(const Board& a, const Board& b) {
  return std::memcmp(a.blocks, b.blocks, sizeof a.blocks) < 0;
}
inline bool operator==(const Board& a, const Board& b) {
  return std::memcmp(a.blocks, b.blocks, sizeof a.blocks) == 0;
}

struct Move {
  int blockId = -1;  // -1 marks the start of a search
  int distance = 0;
  int direction = 0;  // MoveDirection
};

inline bool operator==(const Move& a, const Move& b) {
  return a.blockId == b.blockId && a.distance == b.distance && a.direction == b.direction;
}

// Appends the pieces of `text` between `delimiter`s; n delimiters give n + 1 pieces.
void split(std::vector<std::string>& out, const std::string& text, char delimiter);

// Applies a move to a block, or takes it back.
void applyMove(Block& block, const Move& move);
void undoMove(Block& block, const Move& move);

Board renderBlocks(const BlockList& blocks);
BlockList copyBlocks(const BlockList& blocks);

// Draws the position as text, byte for byte the solver's console format.
void printBoard(const BlockList& blocks, std::ostream& out = std::cout);
