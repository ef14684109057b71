#include "tools/levels/generate.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>
#include <unordered_set>

#include "core/board_text.h"
#include "core/reachable.h"
#include "tools/levels/every_block.h"
#include "tools/levels/parallel.h"

namespace {

struct Candidate {
  const ClusterRecord* record;
  int everyBlock = -1;  // 1 or 0 once checked
};

bool smallerFirst(const Candidate* a, const Candidate* b) {
  return std::tie(a->record->size, a->record->hardest) < std::tie(b->record->size, b->record->hardest);
}

// The record's blocks in the file's canonical order, in their layout.
Position startOf(const ClusterRecord& r, Layout& layout) {
  return layoutOf(canonicalOrder(blocksOfBoardText(r.hardest)), layout);
}

// The name core's search gives the record's cluster: its least position in canonical layout.
std::string clusterName(const ClusterRecord& r) {
  Layout layout;
  Position least = startOf(r, layout);
  for (size_t i = 0; i < r.key.size(); ++i) least = withOffset(least, int(i), r.key[i] - '0');
  return positionKey(layout, least);
}

std::string tutorialClusterName() {
  Layout layout;
  const Position start = layoutOf(canonicalOrder(blocksOfBoardText(kTutorialBoard)), layout);
  Cluster c;
  exploreCluster(layout, start, c);
  return positionKey(layout, c.smallest);
}

// Every-block checks of those not yet checked, spread over threads.
std::string check(const std::vector<Candidate*>& list, int jobs) {
  std::vector<Candidate*> todo;
  for (Candidate* c : list) {
    if (c->everyBlock < 0) todo.push_back(c);
  }
  struct SearchMemory {
    Cluster cluster, scratch;
  };
  return parallelForEach<SearchMemory>(int(todo.size()), jobs, [&](int i, SearchMemory& memory) {
    Layout layout;
    exploreCluster(layout, startOf(*todo[size_t(i)]->record, layout), memory.cluster);
    todo[size_t(i)]->everyBlock = everyBlockMatters(layout, memory.cluster, memory.scratch) ? 1 : 0;
  });
}

// The first `count` of a list sorted smaller first, those whose every block
// matters ahead of the rest; checks only as many as it needs.
std::vector<Candidate*> pick(const std::vector<Candidate*>& sorted, int count, int jobs, std::string& error) {
  std::vector<Candidate*> good, other;
  for (size_t next = 0; next < sorted.size() && int(good.size()) < count && error.empty();) {
    // A batch big enough for the levels still wanted, so that the checks use every thread.
    const size_t batch = std::min(sorted.size() - next, size_t(std::max(64, 2 * (count - int(good.size())))));
    const std::vector<Candidate*> part(sorted.begin() + long(next), sorted.begin() + long(next + batch));
    error = check(part, jobs);
    for (Candidate* c : part) (c->everyBlock ? good : other).push_back(c);
    next += batch;
  }
  good.resize(std::min(good.size(), size_t(count)));
  for (size_t i = 0; int(good.size()) < count && i < other.size(); ++i) good.push_back(other[i]);
  std::sort(good.begin(), good.end(), smallerFirst);
  return good;
}

}  // namespace

std::vector<int> rampCounts(int size, int lowest, int highest, long long first, const std::vector<int>& available) {
  auto countsAt = [&](long long plateau) {
    std::vector<int> counts(size_t(highest) + 1, 0);
    long long ramp = first;
    for (int m = lowest; m <= highest; ++m, ramp = std::min<long long>(ramp * 2, INT_MAX)) {
      const int there = m < int(available.size()) ? available[size_t(m)] : 0;
      counts[size_t(m)] = int(std::min<long long>({plateau, ramp, there}));
    }
    return counts;
  };
  auto total = [](const std::vector<int>& counts) {
    long long sum = 0;
    for (int c : counts) sum += c;
    return sum;
  };
  if (total(countsAt(size)) < size) return {};
  long long low = 0, high = size;  // the least plateau that fills the pack
  while (low < high) {
    const long long mid = (low + high) / 2;
    if (total(countsAt(mid)) >= size) high = mid;
    else low = mid + 1;
  }
  std::vector<int> counts = countsAt(low);
  // One too many on some minmoves held by the plateau: take them from the top.
  for (int m = highest, excess = int(total(counts) - size); m >= lowest && excess > 0; --m) {
    if (counts[size_t(m)] == low) --counts[size_t(m)], --excess;
  }
  return counts;
}

GenerateResult generateCatalogue(const ClusterFile& file, int jobs) {
  GenerateResult result;
  if (file.side != kBoardSize) {
    result.error = "the cluster file is of a " + std::to_string(file.side) + " x " + std::to_string(file.side) + " board";
    return result;
  }
  // Candidates by minmove, smaller clusters first; the tutorial's cluster is level 0's.
  const std::string tutorial = tutorialClusterName();
  std::unordered_set<std::string> names;
  std::vector<Candidate> all;
  all.reserve(file.clusters.size());
  for (const ClusterRecord& r : file.clusters) {
    if (r.hardness < 2) continue;  // won wherever it starts
    const std::string name = clusterName(r);
    if (!names.insert(name).second) {
      result.error = "the file lists the cluster of " + r.hardest + " twice";
      return result;
    }
    if (name != tutorial) all.push_back(Candidate{&r});
  }
  // One level a cluster, the tutorial's aside: a file with fewer can never
  // fill the catalogue, which is said before any search.
  if (int(all.size()) < kLevelCount - 1) {
    result.error = "the file holds only " + std::to_string(all.size()) + " clusters besides the tutorial's; the catalogue needs " +
                   std::to_string(kLevelCount - 1);
    return result;
  }
  std::map<int, std::vector<Candidate*>> byMinmove;
  for (Candidate& c : all) byMinmove[c.record->hardness].push_back(&c);
  for (auto& [m, list] : byMinmove) std::sort(list.begin(), list.end(), smallerFirst);
  std::vector<std::vector<Candidate*>> packs(kPackCount);

  // Pack 3: whole minmoves from the top while they fit, then the ties.
  const int hardSize = kPackBoundary[kHardPack + 1] - kPackBoundary[kHardPack];
  int bottom = 0;
  for (auto it = byMinmove.rbegin(); it != byMinmove.rend() && int(packs[kHardPack].size()) < hardSize; ++it) {
    auto& [m, list] = *it;
    bottom = m;
    const int wanted = hardSize - int(packs[kHardPack].size());
    if (int(list.size()) > wanted) {
      if (m < file.completeFrom) {
        result.error = "pack 3 reaches down to minmove " + std::to_string(m) + ", but the file holds every cluster only from " +
                       std::to_string(file.completeFrom);
        return result;
      }
      result.error = check(list, jobs);
      std::vector<Candidate*> ties = list;
      std::stable_sort(ties.begin(), ties.end(), [](const Candidate* a, const Candidate* b) { return a->everyBlock > b->everyBlock; });
      result.hardTies = int(ties.size());
      ties.resize(size_t(wanted));
      for (Candidate* c : ties) list.erase(std::find(list.begin(), list.end(), c));
      packs[kHardPack].insert(packs[kHardPack].end(), ties.begin(), ties.end());
    } else {
      packs[kHardPack].insert(packs[kHardPack].end(), list.begin(), list.end());
      list.clear();
    }
  }
  if (result.error.empty()) result.error = check(packs[kHardPack], jobs);
  if (!result.error.empty()) return result;

  // Packs 1 and 2 ramp through what is left; the tutorial is one of pack 1's levels at 2 moves.
  const int top = std::max(bottom, kPack1Top);
  std::vector<int> available(size_t(top) + 1, 0);
  for (const auto& [m, list] : byMinmove) {
    if (m <= top) available[size_t(m)] = int(list.size());
  }
  ++available[2];
  const std::vector<int> first = rampCounts(kPackBoundary[1], 2, kPack1Top, kPack1First, available);
  for (size_t m = 0; m < first.size(); ++m) available[m] -= first[m];
  const std::vector<int> second = rampCounts(kPackBoundary[2] - kPackBoundary[1], kPack2Bottom, bottom, LLONG_MAX / 4, available);
  if (first.empty() || second.empty()) {
    result.error = std::string("too few clusters left for pack ") + (first.empty() ? "1" : "2");
    return result;
  }
  for (int m = 2; m <= top; ++m) {
    const int one = m < int(first.size()) ? first[size_t(m)] - (m == 2 ? 1 : 0) : 0;
    const int two = m < int(second.size()) ? second[size_t(m)] : 0;
    if (one + two == 0) continue;
    const std::vector<Candidate*> chosen = pick(byMinmove[m], one + two, jobs, result.error);
    if (int(chosen.size()) < one + two && result.error.empty())
      result.error = "only " + std::to_string(chosen.size()) + " clusters at minmove " + std::to_string(m);
    if (!result.error.empty()) break;
    packs[0].insert(packs[0].end(), chosen.begin(), chosen.begin() + one);
    packs[1].insert(packs[1].end(), chosen.begin() + one, chosen.end());
  }
  if (!result.error.empty()) return result;

  for (PackFigures& figures : result.packs) figures.perMinmove.assign(size_t(byMinmove.rbegin()->first) + 1, 0);
  result.levels.push_back(Level{kTutorialBoard, 2});
  result.packs[0].levels = 1;
  result.packs[0].everyBlockMatters = 1;  // its one block stands in the cart's way
  result.packs[0].perMinmove[2] = 1;
  for (int p = 0; p < kPackCount; ++p) {
    std::sort(packs[p].begin(), packs[p].end(), [](const Candidate* a, const Candidate* b) {
      return a->record->hardness != b->record->hardness ? a->record->hardness < b->record->hardness : smallerFirst(a, b);
    });
    PackFigures& figures = result.packs[p];
    for (const Candidate* c : packs[p]) {
      result.levels.push_back(Level{c->record->hardest, c->record->hardness});
      ++figures.levels;
      figures.everyBlockMatters += c->everyBlock;
      ++figures.perMinmove[size_t(c->record->hardness)];
    }
  }
  return result;
}
