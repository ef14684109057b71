// pelmora-solve: solves board texts from the command line.
//   pelmora-solve BOARD_TEXT          the game's console text, one key press per drawn position
//   pelmora-solve --moves BOARD_TEXT  the moves alone, "blockId distance direction" a line
//   pelmora-solve --moves             board texts from stdin, one a line; each result ends in an empty line
// Exit status: 0 solved, 1 no solution, 2 malformed board text or usage.
#include <algorithm>
#include <iostream>
#include <string>

#include "core/board_text.h"
#include "core/solver.h"

namespace {

constexpr int kSolved = 0, kUnsolved = 1, kMalformed = 2;

const char kUsage[] =
    "usage: pelmora-solve BOARD_TEXT\n"
    "       pelmora-solve --moves [BOARD_TEXT]\n"
    "The search has no limit: a sparse board of many one-cell blocks can take\n"
    "half a minute and some gigabytes (17 of them: 30 s, 1.8 GB).\n";

int statusOf(SolveStatus status) { return status == SolveStatus::kSolved ? kSolved : kUnsolved; }

bool wellFormed(const std::string& text, const std::string& where) {
  if (const auto error = checkBoardText(text)) {
    std::cerr << "pelmora-solve: " << where << error->describe() << "\n";
    return false;
  }
  return true;
}

int printMoves(const std::string& text) {
  const Solution solution = findSolution(blocksOfBoardText(text));
  if (solution.status != SolveStatus::kSolved) std::cout << "none\n";
  for (const auto& [id, move] : solution.moves) {
    std::cout << id << ' ' << move.distance << ' ' << move.direction << '\n';
  }
  return statusOf(solution.status);
}

// Many positions in one process; a malformed line prints "invalid" so that the
// results stay in step with the input lines.
int printMovesOfEachLine() {
  int worst = kSolved;
  std::string line;
  for (int number = 1; std::getline(std::cin, line); ++number) {
    int status = kMalformed;
    if (wellFormed(line, "line " + std::to_string(number) + ": ")) {
      status = printMoves(line);
    } else {
      std::cout << "invalid\n";
    }
    std::cout << '\n' << std::flush;
    worst = std::max(worst, status);
  }
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && first == "--moves") return printMovesOfEachLine();
  if (argc == 3 && first == "--moves") return wellFormed(argv[2], "") ? printMoves(argv[2]) : kMalformed;
  if (argc != 2 || first.rfind("--", 0) == 0) {
    std::cerr << kUsage;
    return kMalformed;
  }
  if (!wellFormed(first, "")) return kMalformed;
  BlockList blocks = blocksOfBoardText(first);
  SolveStatus status;
  SolveBoard(blocks, std::cout, std::cin, &status);
  return statusOf(status);
}
