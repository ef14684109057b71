/*
 * Solves a board by plain breadth-first search, then plays the solution back on a stream. Entries
 * leave the queue in order of depth, and each new board is recorded with the move that led to it.
 * At the first won board the recorded moves are undone back to the start, which gives the move
 * list and the positions to show. The list is empty when there is no solution, and also when the
 * start is already won.
 */
#include "tools/reference/reference_solver.h"

#include <iomanip>
#include <map>
#include <set>
#include <utility>

namespace {

struct Entry {
  int depth;
  Move move;
  BlockList blocks;
};

// `e` is the first column right of the cart. A cart of length 2 at column 2 needs columns 4 and 5
// empty; at column 4 it already touches the edge and has won. Only the first cart in the list is
// looked at.
bool isGoal(const Board& b, const BlockList& blocks) {
  for (const Block& cart : blocks) {
    if (cart.kind != kKindCart) continue;
    const int e = cart.col + cart.length;
    if (e > 5) return true;
    for (int x = e; x <= 5; ++x) {
      if (b.cells[cart.row * 6 + x] != 0) return false;
    }
    return true;
  }
  return false;
}

bool isEmpty(const Board& b, int row, int col) { return b.cells[row * 6 + col] == 0; }

// Boards are marked visited when taken from the queue, not here, so the same board can be queued
// more than once; the search loop drops the repeats.
void enqueue(std::list<Entry>& queue, const std::set<Board>& visited, int depth, const Move& move,
             const BlockList& blocks) {
  BlockList copy = copyBlocks(blocks);
  if (visited.count(renderBlocks(copy))) return;
  queue.push_back(Entry{depth, move, std::move(copy)});
}

// A slide of any length is one move, one deeper than `entry`. Each step probes only the next cell
// ahead, so a loop ends at the first obstacle: a block of length 2 at column 0 moving right probes
// columns 2, 3 and so on. `b` stays the board before the move.
void expand(std::list<Entry>& queue, const std::set<Board>& visited, const Entry& entry, const Board& b) {
  BlockList list = copyBlocks(entry.blocks);
  const int next = entry.depth + 1;
  for (Block& block : list) {
    const Block home = block;
    if (home.horizontal) {
      for (int s = 1; home.col - s >= 0 && isEmpty(b, home.row, home.col - s); ++s) {
        block.col = home.col - s;
        enqueue(queue, visited, next, Move{home.id, s, kLeft}, list);
      }
      for (int s = 1; home.col + s + home.length - 1 <= 5 && isEmpty(b, home.row, home.col + s + home.length - 1); ++s) {
        block.col = home.col + s;
        enqueue(queue, visited, next, Move{home.id, s, kRight}, list);
      }
    } else {
      for (int s = 1; home.row - s >= 0 && isEmpty(b, home.row - s, home.col); ++s) {
        block.row = home.row - s;
        enqueue(queue, visited, next, Move{home.id, s, kUp}, list);
      }
      for (int s = 1; home.row + s + home.length - 1 <= 5 && isEmpty(b, home.row + s + home.length - 1, home.col); ++s) {
        block.row = home.row + s;
        enqueue(queue, visited, next, Move{home.id, s, kDown}, list);
      }
    }
    // The block was moved in place within `list`, so it must go back before the next block is
    // tried, or later entries would hold two moves.
    block = home;
  }
}

SolutionMoves reconstruct(const std::map<std::pair<Board, int>, Move>& predecessors, BlockList list, Board b,
                          int depth, std::ostream& out, std::istream& in) {
  out << "\n\nSolved!\n";
  SolutionMoves result;
  std::list<BlockList> history{copyBlocks(list)};
  for (int k = depth;; --k) {
    // The key pairs the board with its depth, and each undone move leads to a board one level
    // shallower. The start's entry, with block id -1, ends the walk.
    const auto found = predecessors.find({b, k});
    if (found == predecessors.end() || found->second.blockId == -1) break;
    const Move& move = found->second;
    for (Block& block : list) {
      if (block.id == move.blockId) {
        undoMove(block, move);
        break;
      }
    }
    result.emplace_front(move.blockId, move);
    history.push_front(copyBlocks(list));
    b = renderBlocks(list);
  }
  for (const BlockList& position : history) {
    printBoard(position, out);
    out << "Press ENTER for next move\n" << std::flush;
    // Takes one character per position shown, the last one included; at end of input it returns at
    // once.
    in.get();
  }
  out << "Run free, prisoner, run! :-)\n";
  return result;
}

}  // namespace

SolutionMoves referenceSolveBoard(BlockList& blocks, std::ostream& out, std::istream& in) {
  out << "\nSearching for a solution...\n";
  out << "Depth searched:   " << 0;
  int shown = 0;
  // The start has depth 1, so a board won at depth 3 took 2 moves.
  std::list<Entry> queue{Entry{1, Move{-1, 0, 0}, copyBlocks(blocks)}};
  std::set<Board> visited;
  std::map<std::pair<Board, int>, Move> predecessors;
  while (!queue.empty()) {
    const Entry entry = std::move(queue.front());
    queue.pop_front();
    if (entry.depth > shown) {
      out << "\b\b\b" << std::setw(3) << entry.depth << std::flush;
      shown = entry.depth;
    }
    const Board b = renderBlocks(entry.blocks);
    if (!visited.insert(b).second) continue;
    // Recorded before the goal test, because the walk back begins by looking up the won board
    // itself.
    predecessors.emplace(std::make_pair(b, entry.depth), entry.move);
    if (isGoal(b, entry.blocks)) return reconstruct(predecessors, entry.blocks, b, entry.depth, out, in);
    expand(queue, visited, entry, b);
  }
  out << kNoSolutionText;
  return {};
}
