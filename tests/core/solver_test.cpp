/*
 * Runs whole solves through SolveBoard and checks the returned moves, status and console text,
 * first against hand-worked boards and then against referenceSolveBoard. solveFast and
 * solveReference put both results into the same Outcome, which expectSameAsReference compares.
 * Boards come from short texts, a file of hard positions, or sampledPositions with a fixed seed.
 * Where a distance is known, the moves are also replayed by played, which judges them with
 * forEachSlide, so agreement between the two solvers is not the only evidence.
 */
#include "core/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "core/board_text.h"
#include "core/position.h"
#include "tools/reference/random_positions.h"
#include "tools/reference/reference_solver.h"

namespace {

struct Outcome {
  SolutionMoves moves;
  std::string console;
  // Only solveFast fills this in; a reference run keeps kSolved whatever happened, so status must
  // not be compared between the two.
  SolveStatus status = SolveStatus::kSolved;
};

Outcome solveFast(BlockList blocks) {
  Outcome run;
  std::ostringstream out;
  std::istringstream in;  // at its end: every prompt returns at once
  run.moves = SolveBoard(blocks, out, in, &run.status);
  run.console = out.str();
  return run;
}

Outcome solveReference(BlockList blocks) {
  Outcome run;
  std::ostringstream out;
  std::istringstream in;
  run.moves = referenceSolveBoard(blocks, out, in);
  run.console = out.str();
  return run;
}

// Rebuilds the counter as the console receives it: each depth backs up over three characters and
// writes a new three-wide number, so progress(2) holds 0, 1 and 2 with three backspaces before the
// 1 and before the 2.
std::string progress(int depth) {
  std::string text = "Depth searched:   0";
  char field[16];
  for (int d = 1; d <= depth; ++d) {
    std::snprintf(field, sizeof field, "%3d", d);
    text += std::string("\b\b\b") + field;
  }
  return text;
}

size_t count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

bool isWon(const BlockList& blocks) {
  Layout layout;
  return isGoal(layout, layoutOf(blocks, layout));
}

// Plays a solution with the move rule; fails the test on a move that is not a
// legal slide of the named block.
BlockList played(BlockList blocks, const SolutionMoves& moves) {
  for (const auto& [id, move] : moves) {
    EXPECT_EQ(id, move.blockId);
    EXPECT_GE(move.distance, 1);
    EXPECT_LE(move.distance, 5);
    // An init capture, because a structured binding cannot be captured by name before C++20; move
    // needs the same below.
    auto block = std::find_if(blocks.begin(), blocks.end(), [id = id](const Block& b) { return b.id == id; });
    if (block == blocks.end()) {
      ADD_FAILURE() << "no block " << id;
      return blocks;
    }
    // Rebuilt for each move, because applyMove changes the blocks and a slide must be legal on the
    // board just before it. forEachSlide gets no last slide here, so it leaves none out on account
    // of the previous move.
    Layout layout;
    const Position p = layoutOf(blocks, layout);
    bool legal = false;
    forEachSlide(layout, p, occupancy(layout, p), [&, move = move](const Slide& s) { legal = legal || s.move == move; });
    EXPECT_TRUE(legal) << "block " << id << " cannot slide " << move.distance << " in direction " << move.direction;
    applyMove(*block, move);
  }
  return blocks;
}

// Each group reads column, row, horizontal flag, cart flag, length, and ids count from 1 in the
// order written. In "0,2,1,1,2 3,1,0,0,2" block 1 is the cart on columns 0 and 1 of row 2, and
// block 2 stands on rows 1 and 2 of column 3.
BlockList board(const std::string& text) { return blocksOfBoardText(text); }

TEST(Solver, WonPositionsGiveNoMovesAndOneDrawing) {
  for (const std::string text : {"4,2,1,1,2 3,0,0,0,3", "2,2,1,1,2 0,0,0,0,3 1,3,1,0,3"}) {
    const Outcome run = solveFast(board(text));
    EXPECT_EQ(run.status, SolveStatus::kSolved) << text;
    EXPECT_TRUE(run.moves.empty()) << text;
    std::ostringstream drawing;
    printBoard(board(text), drawing);
    EXPECT_EQ(run.console, "\nSearching for a solution...\nDepth searched:   0\b\b\b  1\n\nSolved!\n" + drawing.str() +
                               "Press ENTER for next move\nRun free, prisoner, run! :-)\n")
        << text;
  }
}

TEST(Solver, OneBlockerLeavesByTheFirstClearingSlide) {
  struct Case {
    std::string text;
    Move move;
  };
  // The one expected move is the blocker's, since a solution ends once the cart's path is clear.
  // In the third case the block covers rows 1 to 3: up 1 still leaves it on row 2, while down 2
  // puts it on rows 3 to 5.
  const Case cases[] = {
      {"0,2,1,1,2 3,1,0,0,2", {2, 1, kUp}},    // up 1 or down 2 clear the row: up comes first
      {"0,2,1,1,2 3,2,0,0,2", {2, 2, kUp}},    // up 2 comes before down 1
      {"0,2,1,1,2 3,1,0,0,3", {2, 2, kDown}},  // too long to leave upward
      {"0,2,1,1,2 3,0,0,0,3", {2, 3, kDown}},
      {"0,2,1,1,2 5,2,0,0,2 5,0,0,0,2", {2, 1, kDown}},  // the block above stops it going up
  };
  for (const Case& c : cases) {
    const Outcome run = solveFast(board(c.text));
    ASSERT_EQ(run.moves.size(), 1u) << c.text;
    EXPECT_EQ(run.moves.front().first, c.move.blockId) << c.text;
    EXPECT_EQ(run.moves.front().second, c.move) << c.text << ": got distance " << run.moves.front().second.distance
                                                << " direction " << run.moves.front().second.direction;
  }
}

TEST(Solver, LeavesTheGivenListAsItWas) {
  // Calls SolveBoard directly, because solveFast works on its own copy and would hide a change to
  // the caller's list.
  BlockList blocks = board("1,2,1,1,2 3,0,0,0,3 3,3,1,0,2");
  const BlockList before = blocks;
  std::ostringstream out;
  std::istringstream in;
  const SolutionMoves moves = SolveBoard(blocks, out, in);
  EXPECT_FALSE(moves.empty());
  EXPECT_TRUE(renderBlocks(blocks) == renderBlocks(before));  // ids and places
  EXPECT_EQ(formatBoardText(blocks), formatBoardText(before));  // shapes
}

TEST(Solver, OutcomesWithoutASolutionAreEmptyAndTold) {
  struct Case {
    BlockList blocks;
    SolveStatus status;
    std::string says;
  };
  const Case cases[] = {
      {board("0,0,0,0,2 3,0,0,0,3"), SolveStatus::kNoCart, kNoCartText},
      // The cart faces a horizontal block on its own row that cannot give way.
      {board("0,2,1,1,2 2,2,1,0,2 4,2,1,0,2"), SolveStatus::kNoSolution, kNoSolutionText},
      {{Block{1, 2, 0, true, kKindCart, 2}, Block{2, 2, 1, false, kKindBlock, 2}}, SolveStatus::kInvalidBlocks,
       "overlaps entry 1"},
      {{Block{1, 2, 5, true, kKindCart, 2}}, SolveStatus::kInvalidBlocks, "runs off the board"},
  };
  for (const Case& c : cases) {
    const Outcome run = solveFast(c.blocks);
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_TRUE(run.moves.empty()) << c.says;
    EXPECT_NE(run.console.find(c.says), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("Solved!"), std::string::npos) << run.console;
    EXPECT_EQ(findSolution(c.blocks).status, c.status) << c.says;
  }
}

TEST(Solver, ReadsOnePromptAnswerPerDrawnPosition) {
  BlockList blocks = board("0,2,1,1,2 2,1,0,0,3 3,3,1,0,2 5,0,0,0,3");
  std::ostringstream out;
  // Each prompt takes one character, and the starting position is prompted for too: three moves
  // would use four letters and leave six. The string must stay longer than the number of prompts.
  std::istringstream in("abcdefghij");
  const SolutionMoves moves = SolveBoard(blocks, out, in);
  ASSERT_GE(moves.size(), 2u);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest.size(), 10 - (moves.size() + 1));
  EXPECT_EQ(count(out.str(), "Press ENTER for next move\n"), moves.size() + 1);
}

// Positions with a known distance, drawn from the reachable sets of random
// layouts small enough for the step-by-step solver.
std::vector<RatedPosition> sampledPositions(unsigned seed, size_t wanted, bool solvable) {
  std::mt19937 rng(seed);
  std::vector<RatedPosition> sample;
  while (sample.size() < wanted) {
    // Asks for 3 to 14 blocks.
    const std::vector<RatedPosition> reachable = reachablePositions(randomLayout(rng, 3 + int(rng() % 12)));
    if (reachable.size() > 3000) continue;
    // The farthest position, and one picked at random, of each set.
    std::vector<const RatedPosition*> picks{&reachable[rng() % reachable.size()]};
    picks.push_back(&*std::max_element(reachable.begin(), reachable.end(),
                                       [](const RatedPosition& a, const RatedPosition& b) { return a.moves < b.moves; }));
    for (const RatedPosition* p : picks) {
      // Already won positions, with moves equal to 0, are dropped in both modes: solvable wants
      // moves above 0, the other mode wants them below 0. The size test is repeated here because
      // one layout can add two positions.
      if ((p->moves > 0) == solvable && (solvable || p->moves < 0) && sample.size() < wanted) sample.push_back(*p);
    }
  }
  return sample;
}

void expectSameAsReference(const BlockList& blocks, int moves, bool compareText) {
  const Outcome fast = solveFast(blocks), reference = solveReference(blocks);
  const std::string text = formatBoardText(blocks);
  // A fatal failure leaves only this function, not the calling test, so a caller that wants to
  // stop at the first mismatch has to ask HasFatalFailure.
  ASSERT_EQ(fast.moves, reference.moves) << text;
  // A negative count means that the distance is unknown or no goal can be reached; length and
  // replay are then not checked.
  if (moves >= 0) {
    EXPECT_EQ(int(fast.moves.size()), moves) << text;
    EXPECT_TRUE(isWon(played(blocks, fast.moves))) << text;
  }
  if (compareText) {
    EXPECT_EQ(fast.console, reference.console) << text;
  }
}

TEST(SolverProperty, MatchesTheReferenceOnRandomSolvablePositions) {
  const std::vector<RatedPosition> sample = sampledPositions(2024, 1000, true);
  std::map<int, int> depths;
  for (size_t i = 0; i < sample.size(); ++i) {
    expectSameAsReference(sample[i].blocks, sample[i].moves, i % 10 == 0);
    ++depths[sample[i].moves];
    if (HasFatalFailure()) return;
  }
  // The sample must reach past the easy cases to mean anything; the hard
  // positions of the benchmark are compared below.
  EXPECT_GE(depths.size(), 12u);
  // The map is ordered by distance, so its last entry is the farthest position sampled.
  EXPECT_GE(depths.rbegin()->first, 15);
}

TEST(SolverProperty, MatchesTheReferenceWhereNoGoalCanBeReached) {
  for (const RatedPosition& p : sampledPositions(99, 60, false)) {
    expectSameAsReference(p.blocks, -1, true);
    // Two empty move lists also match on a board that is already won, so the status is needed to
    // show that the search really found no way out.
    EXPECT_EQ(findSolution(p.blocks).status, SolveStatus::kNoSolution);
  }
}

TEST(SolverProperty, MatchesTheReferenceOnTheEdgeCases) {
  const std::string texts[] = {
      "4,2,1,1,2 3,0,0,0,3",
      "2,2,1,1,2 0,0,0,0,3 1,3,1,0,3",
      "0,2,1,1,2 3,1,0,0,2",
      "0,2,1,1,2 3,2,0,0,2",
      "0,2,1,1,2 3,1,0,0,3",
      "0,2,1,1,2 3,0,0,0,3",
      "0,2,1,1,2 5,2,0,0,2 5,0,0,0,2",
      "3,0,1,0,2 0,2,1,1,2 4,1,0,0,2",  // three free cells left of block 1
      "1,2,1,1,2 3,0,0,0,3 3,3,1,0,2",
      "0,2,1,1,2 2,1,0,0,3 3,3,1,0,2 5,0,0,0,3",
      "0,2,1,1,2 2,2,1,0,2 4,2,1,0,2",
  };
  for (const std::string& text : texts) expectSameAsReference(board(text), -1, true);
}

TEST(SolverProperty, MatchesTheReferenceOnTheHardPositions) {
  std::ifstream in(PELMORA_HARD_POSITIONS);
  ASSERT_TRUE(in) << PELMORA_HARD_POSITIONS;
  int compared = 0;
  for (std::string text; std::getline(in, text);) {
    if (text.empty() || text[0] == '#') continue;
    ASSERT_FALSE(checkLevelRules(text).has_value()) << text;
    const BlockList blocks = board(text);
    expectSameAsReference(blocks, -1, true);
    EXPECT_GE(findSolution(blocks).moves.size(), 30u) << text;
    ++compared;
  }
  // Without this, a file holding only blank and comment lines would pass with nothing compared.
  EXPECT_GT(compared, 0);
}

TEST(SolverProperty, ConsoleShowsEachDepthAndOneDrawingPerPosition) {
  const std::vector<RatedPosition> sample = sampledPositions(5, 40, true);
  for (const RatedPosition& p : sample) {
    const Outcome run = solveFast(p.blocks);
    const size_t moves = run.moves.size();
    EXPECT_EQ(run.console.find("\nSearching for a solution...\n" + progress(int(moves) + 1) + "\n\nSolved!\n"), 0u);
    EXPECT_EQ(count(run.console, "Press ENTER for next move\n"), moves + 1);
    // The wall character after the line break ties the match to a top border, so a drawing is not
    // counted again at its bottom border.
    EXPECT_EQ(count(run.console, "+------------------+\n|"), moves + 1);
    EXPECT_EQ(run.console.substr(run.console.size() - 29), "Run free, prisoner, run! :-)\n");
  }
}

}  // namespace
