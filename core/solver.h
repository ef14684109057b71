// The breadth-first solver: a shortest solution of a position, ties settled by
// block order, then left/up before right/down, then by increasing distance.
#pragma once

#include <iostream>
#include <list>
#include <utility>

#include "core/board.h"

// (block id, move) pairs, first move first; the id equals the move's blockId.
using SolutionMoves = std::list<std::pair<int, Move>>;

enum class SolveStatus {
  kSolved,         // moves lead to the goal; empty when the position is already won
  kNoCart,         // the list holds no block of kind kKindCart
  kNoSolution,     // every reachable position was searched and none is won
  kInvalidBlocks,  // the list fails checkBlocks (board_text.h)
};

struct Solution {
  SolveStatus status = SolveStatus::kNoSolution;
  SolutionMoves moves;
  // Deepest depth the search took a position at, counted in positions (the
  // start is 1): the number the progress line shows last. 0 when not searched.
  int depth = 0;
};

// The search alone, without console text.
Solution findSolution(const BlockList& blocks);

// The game's solver: the moves of findSolution, with the search progress and a
// walk-through of the solution written to `out`, reading one character from
// `in` after each drawn position. Without a solution the result is empty and
// `status` (when given) tells why; the list itself is never changed.
SolutionMoves SolveBoard(BlockList& blocks, std::ostream& out = std::cout, std::istream& in = std::cin,
                         SolveStatus* status = nullptr);

// The console lines of the outcomes without a solution, shared by every
// solver that writes the game's console text.
extern const char* const kNoSolutionText;
extern const char* const kNoCartText;
