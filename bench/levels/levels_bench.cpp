// The level tools' speed: positions a second the exhaustive search visits, a
// slice of the generator's search, and the proof of the committed catalogue.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board_text.h"
#include "core/reachable.h"
#include "tools/levels/catalogue.h"
#include "tools/levels/generate.h"
#include "tools/levels/verify.h"

namespace {

std::string catalogueText() {
  std::ifstream file(PELMORA_CATALOGUE, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every 100th board of a pack, read without the JSON library: each line holds one level.
std::vector<std::string> sampleBoards(int pack) {
  std::vector<std::string> boards;
  std::istringstream lines(catalogueText());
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

// A slice of the generator: the given number of search tasks on one thread.
void BM_SearchSlice(benchmark::State& state) {
  GenerateOptions options;
  options.jobs = 1;
  options.tasks = int(state.range(0));
  size_t found = 0;
  for (auto _ : state) found = searchClusters(options).size();
  state.counters["clusters"] = double(found);
  state.counters["tasks"] = double(options.tasks);
}
BENCHMARK(BM_SearchSlice)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

void BM_VerifyCatalogue(benchmark::State& state) {
  const std::string text = catalogueText();
  VerifyOptions options;
  options.jobs = int(state.range(0));
  int faults = 0;
  for (auto _ : state) {
    std::ostringstream out;
    faults = verifyCatalogue(text, options, out);
  }
  state.counters["faults"] = faults;
}
BENCHMARK(BM_VerifyCatalogue)->Arg(2)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
