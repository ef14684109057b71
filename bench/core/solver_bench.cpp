// Both solvers side by side on hard positions: the game's SolveBoard and the
// step-by-step reference, each writing its console text to a string, timed in
// turn; and the search alone. Benchmarks per fixture position, named by its moves.
//
// hint/warm and hint/cold: a hint from the start of a level of the largest
// clusters, as the game asks for it: warm, after a hint from the same level
// (the memory of the last search kept); cold, the first search of a thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/fastest.h"
#include "core/board_text.h"
#include "core/solver.h"
#include "tools/reference/reference_solver.h"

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

// One solve with its console text written to a string, in seconds.
template <class Solve>
double timedSolve(Solve solve, BlockList& blocks) {
  std::ostringstream out;
  std::istringstream in;
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(solve(blocks, out, in));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration solves the position once with the reference and then
// kFastRounds times with the game's solver, so both run in the same stretch of
// time: on a shared machine, whatever else runs slows the two alike, and
// their ratio holds where either time alone can double from one minute to
// the next. About as many fast solves as take one reference solve.
void sideBySide(benchmark::State& state, const std::string& text) {
  constexpr int kFastRounds = 50;
  const auto game = [](BlockList& b, std::ostream& o, std::istream& i) { return SolveBoard(b, o, i); };
  const auto literal = [](BlockList& b, std::ostream& o, std::istream& i) { return referenceSolveBoard(b, o, i); };
  BlockList blocks = blocksOfBoardText(text);
  double fast = 0, reference = 0;
  for (auto _ : state) {
    reference += timedSolve(literal, blocks);
    for (int k = 0; k < kFastRounds; ++k) fast += timedSolve(game, blocks);
  }
  const double solves = double(state.iterations());
  state.counters["fast_us"] = fast / (solves * kFastRounds) * 1e6;
  state.counters["reference_us"] = reference / solves * 1e6;
  state.counters["times_faster"] = reference * kFastRounds / fast;
}

// Registered before the benchmark library's main runs.
const bool registered = [] {
  const std::vector<HardPosition> positions = loadFixture(PELMORA_HARD_POSITIONS);
  if (positions.empty()) std::cerr << "no hard positions in " << PELMORA_HARD_POSITIONS << "\n";
  int n = 0;
  for (const HardPosition& p : positions) {
    const std::string name = std::to_string(p.moves) + "moves/" + std::to_string(++n);
    benchmark::RegisterBenchmark(("both/" + name).c_str(), [p](benchmark::State& s) { sideBySide(s, p.text); })
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", fastest);
    benchmark::RegisterBenchmark(("search/" + name).c_str(), [p](benchmark::State& s) {
      const BlockList blocks = blocksOfBoardText(p.text);
      for (auto _ : s) benchmark::DoNotOptimize(findSolution(blocks));
    })->Unit(benchmark::kMicrosecond);
  }
  return !positions.empty();
}();

// Each cold search runs on a thread of its own, which starts with no search memory.
void hint(benchmark::State& state, const std::string& text, bool warm) {
  const BlockList blocks = blocksOfBoardText(text);
  Solution solution;
  if (warm) solution = findSolution(blocks);
  for (auto _ : state) {
    if (warm) {
      solution = findSolution(blocks);
    } else {
      std::thread([&] { solution = findSolution(blocks); }).join();
    }
  }
  state.counters["moves"] = double(solution.moves.size());
}

const bool largestRegistered = [] {
  const std::vector<HardPosition> positions = loadFixture(PELMORA_LARGEST_CLUSTERS);
  if (positions.empty()) std::cerr << "no positions in " << PELMORA_LARGEST_CLUSTERS << "\n";
  int n = 0;
  for (const HardPosition& p : positions) {
    const std::string name = std::to_string(p.moves) + "moves/" + std::to_string(++n);
    for (const bool warm : {true, false}) {
      benchmark::RegisterBenchmark(((warm ? "hint/warm/" : "hint/cold/") + name).c_str(),
                                   [p, warm](benchmark::State& s) { hint(s, p.text, warm); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->ComputeStatistics("min", fastest);
    }
  }
  return !positions.empty();
}();

}  // namespace

BENCHMARK_MAIN();
