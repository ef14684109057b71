// The level tools' speed: positions a second the enumeration searches on one
// thread in a slice of the board (the whole is 3.5e10 positions),
// positions a second of one cluster's exhaustive search, building the
// catalogue from the committed clusters, and the proof of the catalogue.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/board_text.h"
#include "core/reachable.h"
#include "text/file_source.h"
#include "tools/levels/catalogue.h"
#include "tools/levels/cluster_file.h"
#include "tools/levels/enumerate.h"
#include "tools/levels/generate.h"
#include "tools/levels/verify.h"

namespace {

std::string fileText(const char* path) { return readWholeFile(path).value_or(""); }

// The middle one of every range(0) rows' layouts of the whole board.
void BM_Enumerate(benchmark::State& state) {
  EnumerateOptions options;
  options.rowsEvery = int(state.range(0));
  options.jobs = 1;
  EnumerateResult result;
  for (auto _ : state) result = enumerateBoard(options);
  state.SetItemsProcessed(int64_t(result.positions) * int64_t(state.iterations()));
  state.counters["layouts"] = double(result.layouts);
}
BENCHMARK(BM_Enumerate)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

// Every 100th board of a pack, read without the JSON library: each line holds one level.
std::vector<std::string> sampleBoards(int pack) {
  std::vector<std::string> boards;
  std::istringstream lines(fileText(PELMORA_CATALOGUE));
  std::string line;
  std::getline(lines, line);  // "["
  for (int index = 0; std::getline(lines, line) && index < kLevelCount; ++index) {
    if (packNumberOf(index) != pack || index % 100 != 0) continue;
    const size_t start = line.find(':') + 2;
    boards.push_back(line.substr(start, line.find('"', start) - start));
  }
  return boards;
}

void BM_ExploreCluster(benchmark::State& state) {
  const std::vector<std::string> boards = sampleBoards(int(state.range(0)));
  if (boards.empty()) {
    state.SkipWithError("no catalogue to sample");
    return;
  }
  std::vector<Layout> layouts(boards.size());
  std::vector<Position> starts;
  for (size_t i = 0; i < boards.size(); ++i) starts.push_back(layoutOf(canonicalOrder(blocksOfBoardText(boards[i])), layouts[i]));
  Cluster c;
  int64_t visited = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < layouts.size(); ++i) {
      exploreCluster(layouts[i], starts[i], c);
      visited += int64_t(c.positions.size());
    }
  }
  state.SetItemsProcessed(visited);
  state.counters["clusters"] = double(layouts.size());
}
BENCHMARK(BM_ExploreCluster)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_Generate(benchmark::State& state) {
  const ClusterFileRead read = readClusterFile(fileText(PELMORA_CLUSTERS));
  if (!read.error.empty()) {
    state.SkipWithError(read.error.c_str());
    return;
  }
  size_t levels = 0;
  for (auto _ : state) levels = generateCatalogue(read.file, int(state.range(0))).levels.size();
  state.counters["levels"] = double(levels);
}
BENCHMARK(BM_Generate)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

void BM_VerifyCatalogue(benchmark::State& state) {
  const std::string text = fileText(PELMORA_CATALOGUE);
  VerifyOptions options;
  options.jobs = int(state.range(0));
  int faults = 0;
  for (auto _ : state) {
    std::ostringstream out;
    faults = verifyCatalogue(text, options, out);
  }
  state.counters["faults"] = faults;
}
// On one thread and on two, in turn: run it pinned to two cores
// (taskset -c A,B) to see how close two come to half the time of one.
BENCHMARK(BM_VerifyCatalogue)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
