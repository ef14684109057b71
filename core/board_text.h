// The board text of a level: "col,row,direction,kind,length" entries separated
// by single spaces. Reading follows the game's own lenient rules (atoi fields);
// the checks are strict and say which entry and which field is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"

using BoardEntry = std::vector<std::string>;  // the comma-separated fields of one block entry

// Field numbers of a block entry, 1-based as they are written.
enum BoardField { kFieldNone = 0, kFieldCol = 1, kFieldRow, kFieldDirection, kFieldKind, kFieldLength };

struct BoardTextError {
  int entry = 0;  // 1-based block entry (the block's id); 0 for the text as a whole
  int field = kFieldNone;
  std::string message;
  std::string describe() const;
};

// Splits on ' ', skips "\n" and " " pieces, splits each kept piece on ','.
// Stops after the first entry past kMaxBlocks: no board holds more, so the
// rest of an overlong text is never split.
std::vector<BoardEntry> boardEntries(const std::string& text);

// atoi's reading (leading white space, a sign, digits up to the first other
// character, 0 without digits), with values past int clamped instead of
// undefined: an overlong number reads as far off the board.
int atoiNumber(const char* text);

// One block from one entry with the game's conversion: atoi fields, missing
// fields read as 0, fields beyond the fifth ignored.
Block blockOfEntry(const BoardEntry& fields, int id);
BlockList blocksOfBoardText(const std::string& text);

// Shape checks any block list must pass before it is rendered or solved:
// at most kMaxBlocks blocks, ids 0-255 and distinct, kinds 1 or 2, every block
// inside the grid, no two blocks on one cell. Entries are 1-based list positions.
std::optional<BoardTextError> checkBlocks(const BlockList& blocks);

// What the game can play, read as the game reads it (atoi fields, fields
// past the fifth ignored): every entry with at least five fields, checkBlocks
// (at most 18 blocks, each inside the grid, no two on one cell), a cart,
// checkLevelBlocks (only those shapes have pictures, and only such a cart
// can leave). A board already won is played: the cart drives out.
std::optional<BoardTextError> checkPlayable(const std::string& text);

// The shapes of every level: a cart horizontal, 2 long and on the exit row,
// ordinary blocks 2 or 3 long.
std::optional<BoardTextError> checkLevelBlocks(const BlockList& blocks);

// A well-formed board text: at least one block entry, exactly five decimal
// integer fields each, direction and kind 0 or 1, checkBlocks, exactly one cart.
std::optional<BoardTextError> checkBoardText(const std::string& text);

// checkBoardText plus the rules every catalogue level keeps: entries joined by
// single spaces only, checkLevelBlocks, and the position not already won.
std::optional<BoardTextError> checkLevelRules(const std::string& text);

// The text in double quotes for a message, control characters escaped so it
// stays on one line, and cut after kExcerptBytes (the longest board text
// fits) with its length said: a hostile file's megabyte field stays a short line.
constexpr size_t kExcerptBytes = 200;
std::string quotedExcerpt(std::string_view text);

// The board text of a list: its blocks in list order (ids are not written).
std::string formatBoardText(const BlockList& blocks);
