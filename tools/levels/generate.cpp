#include "tools/levels/generate.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <iterator>
#include <mutex>
#include <unordered_set>

#include "core/board_text.h"
#include "core/reachable.h"
#include "tools/levels/every_block.h"
#include "tools/levels/parallel.h"

namespace {

constexpr int kMaxMinmove = 256;
constexpr int kMaxLevelBlocks = 16;        // room below the 18 a board holds
constexpr size_t kMaxClusterSize = 25000;  // bigger ones are sparse boards, seldom deep and slow to search
constexpr int kPatience = 60;              // climb steps without a deeper cluster before a restart
constexpr int kEasyTaskEvery = 15;         // one task in 15 samples sparse boards for the first levels
constexpr int kTaskCapShallow = 300;       // clusters a task keeps per minmove below kDeepFrom
constexpr int kPoolCap = 6000;             // clusters the merged pool keeps per minmove
constexpr int kDeepFrom = 25;
constexpr int kRestartFrom = 30;           // clusters this deep are where restarts climb on from
constexpr int kMatterChecks = 3000;        // candidates per minmove whose blocks are all checked

// Pack 1 climbs from two moves to kPack1Top, slowly at first; pack 2 goes on
// from kPack2Bottom to the easiest level of pack 3, which takes the deepest.
constexpr int kPack1Top = 16;
constexpr double kPack1Curve = 1.8;
constexpr int kPack2Bottom = 14;

// splitmix64: a small generator whose stream depends only on its seed.
struct Rng {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return int(next() % uint64_t(n)); }
};

struct TaskResult {
  std::vector<FoundCluster> found;
  bool done = false;
};

CellMask cellsOf(const Block& b) {
  CellMask m = 0;
  for (int k = 0; k < b.length; ++k) m |= b.horizontal ? cellBit(b.row, b.col + k) : cellBit(b.row + k, b.col);
  return m;
}

CellMask cellsOf(const BlockList& blocks) {
  CellMask m = 0;
  for (const Block& b : blocks) m |= cellsOf(b);
  return m;
}

bool addRandomBlock(BlockList& blocks, Rng& rng) {
  const CellMask taken = cellsOf(blocks);
  for (int attempt = 0; attempt < 30; ++attempt) {
    Block b;
    b.kind = kKindBlock;
    b.horizontal = rng.below(2) == 0;
    b.length = rng.below(10) < 7 ? 2 : 3;
    const int line = rng.below(kBoardSize);
    const int along = rng.below(kBoardSize - b.length + 1);
    b.row = b.horizontal ? line : along;
    b.col = b.horizontal ? along : line;
    if (cellsOf(b) & taken) continue;
    b.id = int(blocks.size()) + 1;
    blocks.push_back(b);
    return true;
  }
  return false;
}

BlockList randomBoard(Rng& rng, int blocks) {
  BlockList list{Block{1, kExitRow, rng.below(4), true, kKindCart, 2}};
  for (int i = 0; i < blocks; ++i) addRandomBlock(list, rng);
  return list;
}

// Takes a block away, adds one, or both; false when nothing changed.
bool mutate(BlockList& blocks, Rng& rng) {
  const int op = rng.below(3);
  bool changed = false;
  const int ordinary = int(blocks.size()) - 1;  // the cart leads a canonical list
  if (op != 1 && ordinary > 1) {
    blocks.erase(std::next(blocks.begin(), 1 + rng.below(ordinary)));
    changed = true;
  }
  if (op != 0 && int(blocks.size()) < kMaxLevelBlocks) changed = addRandomBlock(blocks, rng) || changed;
  return changed;
}

struct TaskState {
  TaskResult& out;
  std::unordered_set<std::string> seen;
  std::array<int, kMaxMinmove + 1> count{};

  void record(const Layout& layout, const Cluster& c) {
    const int minmove = c.depth + 1;
    if (minmove < kDeepFrom && count[minmove] >= kTaskCapShallow) return;
    std::string key = positionKey(layout, c.smallest);
    if (!seen.insert(key).second) return;
    ++count[minmove];
    out.found.push_back(FoundCluster{std::move(key), c.positions[c.hardest], minmove});
  }
};

// Explores the cluster of `blocks`; false when it is too big or nothing in it is won.
bool explore(const BlockList& blocks, Layout& layout, Cluster& c) {
  const Position p = layoutOf(canonicalOrder(blocks), layout);
  return exploreCluster(layout, p, c, kMaxClusterSize) && c.depth >= 1;
}

// Of two deep clusters picked at random, the deeper: restarts lean toward the best.
const BlockList& deeperOfTwo(const std::vector<std::pair<int, BlockList>>& deep, Rng& rng) {
  const auto& a = deep[rng.below(int(deep.size()))];
  const auto& b = deep[rng.below(int(deep.size()))];
  return a.first >= b.first ? a.second : b.second;
}

void runTask(uint64_t seed, int task, int steps, TaskResult& out, Cluster& c, std::atomic<int>& deepest) {
  Rng rng{seed * 0x100000001B3ull + uint64_t(task)};
  TaskState state{out, {}, {}};
  const bool easy = task % kEasyTaskEvery == 0;
  BlockList current;
  std::vector<std::pair<int, BlockList>> deep;
  int depth = -1, sinceDeeper = 0;
  Layout layout;
  for (int step = 0; step < steps; ++step) {
    BlockList next;
    if (easy) {
      next = randomBoard(rng, 1 + rng.below(7));
    } else if (depth < 0 || sinceDeeper > kPatience) {
      // Fresh boards now and then; otherwise climb on from a deep cluster this task found.
      if (deep.empty() || rng.below(10) == 0) next = randomBoard(rng, 7 + rng.below(7));
      else next = deeperOfTwo(deep, rng);
      depth = -1;
      sinceDeeper = 0;
    } else {
      next = current;
      if (!mutate(next, rng)) continue;
    }
    ++sinceDeeper;
    if (!explore(next, layout, c)) continue;
    state.record(layout, c);
    if (!easy && c.depth + 1 >= kRestartFrom) deep.emplace_back(c.depth, blocksOf(layout, c.positions[c.hardest]));
    if (!easy && c.depth >= depth) {
      if (c.depth > depth) sinceDeeper = 0;
      depth = c.depth;
      current = blocksOf(layout, c.positions[c.hardest]);
    }
  }
  int best = deepest.load();
  for (const FoundCluster& f : out.found) {
    while (f.minmove > best && !deepest.compare_exchange_weak(best, f.minmove)) {
    }
  }
}

struct Candidate {
  const FoundCluster* found;
  bool everyBlock;
  int blocks;
};

// The pool by minmove, clusters in task order, those needing all their blocks first.
std::vector<std::vector<Candidate>> rankPool(const std::vector<FoundCluster>& pool, int jobs) {
  std::vector<std::vector<Candidate>> byMinmove(kMaxMinmove + 1);
  for (const FoundCluster& f : pool) {
    byMinmove[f.minmove].push_back(Candidate{&f, false, int(f.key.size() - sizeof(Position))});
  }
  std::vector<Candidate*> checks;
  for (auto& list : byMinmove) {
    for (size_t i = 0; i < list.size() && i < size_t(kMatterChecks); ++i) checks.push_back(&list[i]);
  }
  std::vector<Cluster> scratch(resolveJobs(jobs));
  (void)parallelFor(int(checks.size()), jobs, [&](int i, int thread) {
    Candidate& cand = *checks[i];
    cand.everyBlock = everyBlockMatters(blocksOfCluster(*cand.found), scratch[thread]);
  });
  for (auto& list : byMinmove) {
    std::stable_partition(list.begin(), list.end(), [](const Candidate& c) { return c.everyBlock; });
  }
  return byMinmove;
}

// Takes the candidate nearest to `target` within [lowest, highest], harder first on ties.
std::optional<Candidate> take(std::vector<std::vector<Candidate>>& byMinmove, std::vector<size_t>& used, int target,
                              int lowest, int highest) {
  for (int step = 0; step <= kMaxMinmove; ++step) {
    for (int m : {target + step, target - step}) {
      if (m < lowest || m > highest || used[m] >= byMinmove[m].size()) continue;
      return byMinmove[m][used[m]++];
    }
  }
  return std::nullopt;
}

}  // namespace

BlockList blocksOfCluster(const FoundCluster& found) {
  BlockList blocks;
  const int count = int(found.key.size()) - int(sizeof(Position));
  for (int i = 0; i < count; ++i) {
    const auto shape = uint8_t(found.key[i]);
    Block b;
    b.id = i + 1;
    b.horizontal = shape & 0x80;
    b.kind = shape & 0x40 ? kKindCart : kKindBlock;
    b.length = (shape >> 3) & 7;
    const int line = shape & 7;
    const int at = offsetOf(found.hardest, i);
    b.row = b.horizontal ? line : at;
    b.col = b.horizontal ? at : line;
    blocks.push_back(b);
  }
  return blocks;
}

std::vector<FoundCluster> searchClusters(const GenerateOptions& options) {
  const int jobs = resolveJobs(options.jobs);

  // Tutorial's cluster first, so that no other level shares it.
  std::vector<FoundCluster> pool;
  std::unordered_set<std::string> keys;
  std::array<int, kMaxMinmove + 1> count{};
  {
    Cluster c;
    Layout layout;
    BlockList tutorial{Block{1, 2, 0, true, kKindCart, 2}, Block{2, 0, 3, false, kKindBlock, 3}};
    explore(tutorial, layout, c);
    keys.insert(positionKey(layout, c.smallest));
  }

  // Tasks finish in any order but join the pool in task order.
  std::vector<TaskResult> results(options.tasks);
  std::vector<Cluster> clusters(jobs);
  std::atomic<int> deepest{0};
  std::mutex merging;
  int merged = 0, done = 0;
  (void)parallelFor(options.tasks, jobs, [&](int task, int thread) {
    runTask(options.seed, task, options.stepsPerTask, results[task], clusters[thread], deepest);
    std::lock_guard lock(merging);
    results[task].done = true;
    for (; merged < options.tasks && results[merged].done; ++merged) {
      for (FoundCluster& f : results[merged].found) {
        if (count[f.minmove] >= kPoolCap || !keys.insert(f.key).second) continue;
        ++count[f.minmove];
        pool.push_back(std::move(f));
      }
      results[merged].found = {};
    }
    ++done;
    if (options.progress) options.progress(done, options.tasks, deepest.load());
  });
  return pool;
}

GenerateResult selectLevels(const std::vector<FoundCluster>& pool, int jobs) {
  GenerateResult result;
  result.candidates = pool.size();
  for (const FoundCluster& f : pool) result.deepest = std::max(result.deepest, f.minmove);

  auto byMinmove = rankPool(pool, jobs);
  std::vector<size_t> used(kMaxMinmove + 1, 0);
  std::vector<std::vector<Candidate>> packs(kPackCount);

  // Pack 3: the deepest clusters found.
  const int hardCount = kPackBoundary[3] - kPackBoundary[2];
  for (int m = kMaxMinmove; m >= 2 && int(packs[2].size()) < hardCount; --m) {
    while (used[m] < byMinmove[m].size() && int(packs[2].size()) < hardCount) packs[2].push_back(byMinmove[m][used[m]++]);
  }
  const int hardBottom = packs[2].empty() ? kPack2Bottom : packs[2].back().found->minmove;

  // Packs 1 and 2 follow their curves, each level from the nearest minmove left.
  for (int p = 0; p < 2; ++p) {
    const int first = kPackBoundary[p] + (p == 0 ? 1 : 0);  // level 0 is the tutorial
    const int size = kPackBoundary[p + 1] - first;
    const int lowest = p == 0 ? 2 : kPack2Bottom;
    const int highest = p == 0 ? kPack1Top : hardBottom;
    for (int i = 0; i < size; ++i) {
      const double x = size > 1 ? double(i) / (size - 1) : 0.0;
      const double shaped = p == 0 ? std::pow(x, kPack1Curve) : x;
      const int target = lowest + int(shaped * (highest - lowest + 0.999));
      auto cand = take(byMinmove, used, target, lowest, highest);
      if (!cand) cand = take(byMinmove, used, target, 2, kMaxMinmove);
      if (!cand) {
        result.error = "the search found only " + std::to_string(pool.size() + 1) +
                       " distinct clusters; more tasks or steps are needed for " + std::to_string(kLevelCount) +
                       " levels";
        return result;
      }
      packs[p].push_back(*cand);
    }
  }

  result.levels.push_back(Level{kTutorialBoard, 2});
  for (int p = 0; p < kPackCount; ++p) {
    // Equal minmove: fewer blocks first, an easier-looking board.
    std::stable_sort(packs[p].begin(), packs[p].end(), [](const Candidate& a, const Candidate& b) {
      return a.found->minmove != b.found->minmove ? a.found->minmove < b.found->minmove : a.blocks < b.blocks;
    });
    result.packs[p].levels = int(packs[p].size()) + (p == 0 ? 1 : 0);
    result.packs[p].everyBlockMatters = p == 0 ? 1 : 0;  // the tutorial's one block blocks the cart
    for (const Candidate& c : packs[p]) {
      result.levels.push_back(Level{formatBoardText(blocksOfCluster(*c.found)), c.found->minmove});
      result.packs[p].everyBlockMatters += c.everyBlock;
    }
  }
  return result;
}

GenerateResult generateCatalogue(const GenerateOptions& options) {
  return selectLevels(searchClusters(options), options.jobs);
}
