// The solver written step by step as the game first described it: a queue of
// full list copies, an ordered set of visited Boards and a predecessor map.
// Slow on purpose; tests and benchmarks hold the fast solver to its answers.
#pragma once

#include <iostream>

#include "core/solver.h"

// Same console text and result as SolveBoard for a valid list with a cart.
// Where no goal can be reached it stops when the queue runs empty.
SolutionMoves referenceSolveBoard(BlockList& blocks, std::ostream& out = std::cout, std::istream& in = std::cin);
