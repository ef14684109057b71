// Both solvers side by side on hard positions: the game's SolveBoard and the
// step-by-step reference, each writing its console text to a string, and the
// search alone. One benchmark per fixture position, named by its moves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board_text.h"
#include "core/solver.h"
#include "tests/reference/reference_solver.h"

namespace {

struct HardPosition {
  std::string text;
  int moves;
};

std::vector<HardPosition> loadFixture(const char* path) {
  std::vector<HardPosition> positions;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (const auto error = checkLevelRules(line)) {
      std::cerr << path << ": " << error->describe() << "\n";
      continue;
    }
    positions.push_back(HardPosition{line, int(findSolution(blocksOfBoardText(line)).moves.size())});
  }
  return positions;
}

template <class Solve>
void solveEach(benchmark::State& state, const std::string& text, Solve solve) {
  BlockList blocks = blocksOfBoardText(text);
  for (auto _ : state) {
    std::ostringstream out;
    std::istringstream in;
    benchmark::DoNotOptimize(solve(blocks, out, in));
  }
}

// With --benchmark_repetitions, the fastest repetition too: on a shared
// machine the least disturbed run is the steadiest figure of either solver.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Registered before the benchmark library's main runs.
const bool registered = [] {
  const std::vector<HardPosition> positions = loadFixture(PELMORA_HARD_POSITIONS);
  if (positions.empty()) std::cerr << "no hard positions in " << PELMORA_HARD_POSITIONS << "\n";
  int n = 0;
  for (const HardPosition& p : positions) {
    const std::string name = std::to_string(p.moves) + "moves/" + std::to_string(++n);
    benchmark::RegisterBenchmark(("fast/" + name).c_str(), [p](benchmark::State& s) {
      solveEach(s, p.text, [](BlockList& b, std::ostream& o, std::istream& i) { return SolveBoard(b, o, i); });
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
    benchmark::RegisterBenchmark(("reference/" + name).c_str(), [p](benchmark::State& s) {
      solveEach(s, p.text, [](BlockList& b, std::ostream& o, std::istream& i) { return referenceSolveBoard(b, o, i); });
    })->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
    benchmark::RegisterBenchmark(("search/" + name).c_str(), [p](benchmark::State& s) {
      const BlockList blocks = blocksOfBoardText(p.text);
      for (auto _ : s) benchmark::DoNotOptimize(findSolution(blocks));
    })->Unit(benchmark::kMicrosecond);
  }
  return !positions.empty();
}();

}  // namespace

BENCHMARK_MAIN();
