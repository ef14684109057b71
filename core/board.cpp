#include "core/board.h"

#include <algorithm>

void split(std::vector<std::string>& out, const std::string& text, char delimiter) {
  std::string::size_type start = 0;
  for (auto at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  out.push_back(text.substr(start));
}

void applyMove(Block& block, const Move& move) {
  switch (move.direction) {
    case kLeft: block.col -= move.distance; break;
    case kRight: block.col += move.distance; break;
    case kUp: block.row -= move.distance; break;
    case kDown: block.row += move.distance; break;
  }
}

void undoMove(Block& block, const Move& move) {
  Move back = move;
  back.distance = -move.distance;
  applyMove(block, back);
}

constexpr int kCells = kBoardSize * kBoardSize;

// Visits the grid index of each cell the block covers, as row * 6 + col walks
// it; indices outside the grid are left out, so a stray block cannot write
// past the arrays.
template <class Visit>
static void forEachCell(const Block& b, Visit visit) {
  for (int k = 0; k < b.length && k < kCells; ++k) {
    const long long row = b.row, col = b.col;  // wide, so no stray value overflows
    const long long cell = b.horizontal ? row * kBoardSize + col + k : (row + k) * kBoardSize + col;
    if (cell >= 0 && cell < kCells) visit(int(cell));
  }
}

Board renderBlocks(const BlockList& blocks) {
  Board board{};
  int i = 0;
  for (const Block& b : blocks) {
    if (i == kMaxBlocks) break;  // a Board has room for no more
    forEachCell(b, [&](int cell) { board.cells[cell] = b.kind; });
    board.blocks[i++] = int32_t(uint32_t(b.id) | uint32_t(b.row) << 8 | uint32_t(b.col) << 16);
  }
  return board;
}

BlockList copyBlocks(const BlockList& blocks) { return BlockList(blocks); }

void printBoard(const BlockList& blocks, std::ostream& out) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  char grid[kCells];
  std::memset(grid, ' ', sizeof grid);
  for (const Block& b : blocks) {
    char letter = ' ';
    if (b.kind == kKindBlock && b.id >= 0 && b.id < 26) letter = kLetters[b.id];
    if (b.kind == kKindCart) letter = 'Z';
    forEachCell(b, [&](int cell) { grid[cell] = letter; });
  }
  // Drawn into one buffer and written at once: the solver prints a board per move.
  static const char kEdge[] = "+------------------+\n";
  char text[2 * sizeof kEdge + kCells * 3 + kBoardSize * 3];
  char* at = std::copy_n(kEdge, sizeof kEdge - 1, text);
  *at++ = '|';
  for (int i = 0; i < kCells; ++i) {
    at = std::fill_n(at, 2, grid[i]);
    *at++ = ' ';
    if (i % kBoardSize == kBoardSize - 1) at = std::copy_n(i == kExitRow * kBoardSize + kBoardSize - 1 ? " \n|" : "|\n|", 3, at);
  }
  *at++ = '\b';
  at = std::copy_n(kEdge, sizeof kEdge - 1, at);
  out.write(text, at - text);
}
