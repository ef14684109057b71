#include "tools/levels/enumerate.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "core/board_text.h"
#include "tools/levels/layout_search.h"
#include "tools/levels/line_tables.h"
#include "tools/levels/parallel.h"

namespace {

constexpr int kMaxHardness = 256;
constexpr int kProgressSteps = 1000;
constexpr int kFewestLevelMoves = 2;  // a cluster of H 1 is won wherever it starts: no level

// A cluster drawn for the sample: the smallest clusters of each hardness win,
// ties broken by a hash of the cluster's name (its layout code and least
// position), so that the order is total and does not follow the layouts.
struct Drawn {
  uint64_t size, hash, code;
  Position least;
  ClusterRecord record;
};

bool drawnBefore(const Drawn& a, const Drawn& b) {
  return std::tie(a.size, a.hash, a.code, a.least) < std::tie(b.size, b.hash, b.code, b.least);
}

// splitmix64's finaliser: spreads the cluster's name over all 64 bits.
uint64_t mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// What one thread gathers.
struct Partial {
  std::vector<HardnessCount> histogram = std::vector<HardnessCount>(kMaxHardness + 1);
  std::vector<ClusterRecord> listed;
  std::vector<std::vector<Drawn>> drawn = std::vector<std::vector<Drawn>>(kMaxHardness + 1);  // max-heaps
  uint64_t layouts = 0, positions = 0, largestLayout = 0;
};

// Every rows' layout with the cart last on the exit row, within the block
// range: the columns hold at most one block for every two cells the rows leave.
std::vector<RowsLayout> allRows(const LineTables& lines, int exitRow, int minBlocks, int maxBlocks) {
  std::vector<int> exitSequences;  // the cart is the last block of the exit row
  for (int s = 0; s < lines.sequenceCount(); ++s) {
    const LineSequence& seq = lines.sequence(s);
    if (seq.count > 0 && seq.lengths[seq.count - 1] == 2) exitSequences.push_back(s);
  }
  std::vector<RowsLayout> all;
  RowsLayout rows;
  auto cells = [&](int s) {
    int n = 0;
    for (int b = 0; b < lines.sequence(s).count; ++b) n += lines.sequence(s).lengths[b];
    return n;
  };
  auto add = [&](auto& self, int r, int blocks, int taken) -> void {
    if (blocks > maxBlocks) return;
    if (r == lines.side()) {
      if (blocks + (lines.side() * lines.side() - taken) / 2 >= minBlocks) all.push_back(rows);
      return;
    }
    for (int s = 0; s < lines.sequenceCount(); ++s) {
      const LineSequence& seq = lines.sequence(s);
      const bool cart = r == exitRow;
      if (cart && std::find(exitSequences.begin(), exitSequences.end(), s) == exitSequences.end()) continue;
      rows.sequence[r] = s;
      self(self, r + 1, blocks + seq.count - (cart ? 1 : 0), taken + cells(s));
    }
  };
  add(add, 0, 0, 0);
  return all;
}

// One task: every column layout that fits one rows' layout and can hold a
// won position, each searched whole.
class RowsTask {
 public:
  RowsTask(const LineTables& lines, const EnumerateOptions& options, Partial& out)
      : lines_(lines), options_(options), out_(out), search_(lines, kExitRow) {
    for (unsigned mask = 0; mask < (1u << lines.side()); ++mask) {
      for (int s = 0; s < lines.sequenceCount(); ++s) {
        if (lines.fit(s, mask).count) fitting_[mask] |= uint8_t(1u << s);
      }
    }
    for (unsigned set = 0; set < 256; ++set) {
      for (int s = 0; s < lines.sequenceCount(); ++s) {
        if (set >> s & 1) mostBlocks_[set] = std::max(mostBlocks_[set], lines.sequence(s).count);
      }
    }
  }

  void run(const RowsLayout& rows) {
    search_.setRows(rows);
    groupRows();
    fits_[0].resize(groups_.size());
    std::iota(fits_[0].begin(), fits_[0].end(), 0u);
    wins_[0] = fits_[0];
    columns(0, search_.rowBlocks() - 1);
  }

 private:
  // Rows' placements that every column sees alike: the same sequences fit
  // each column, with the cart's way out clear and without.
  struct Group {
    uint64_t fit = 0, win = 0;  // per column, 8 bits: the sequences that fit
    uint32_t first = 0, count = 0;  // their range in members_
    int room[kMaxSide + 1] = {};  // the most blocks columns c onward can hold
  };
  static_assert(kMaxSide * 8 <= 64, "a column's sequences take 8 bits");

  // Groups in the order of their first member; members in increasing order.
  void groupRows() {
    const auto count = uint32_t(search_.rowPlacementCount());
    groupOf_.resize(count);
    groups_.clear();
    groupIndex_.clear();
    for (uint32_t h = 0; h < count; ++h) {
      uint64_t fit = 0, win = 0;
      for (int c = 0; c < lines_.side(); ++c) {
        const unsigned mask = search_.columnMask(h, c);
        const unsigned exit = c >= search_.cartEnd(h) ? 1u << kExitRow : 0u;
        fit |= uint64_t(fitting_[mask]) << (8 * c);
        win |= uint64_t(fitting_[mask | exit]) << (8 * c);
      }
      const auto [at, added] = groupIndex_.try_emplace(Signature{fit, win}, uint32_t(groups_.size()));
      if (added) {
        Group g{fit, win, 0, 0, {}};
        for (int c = lines_.side() - 1; c >= 0; --c) g.room[c] = g.room[c + 1] + mostBlocks_[fit >> (8 * c) & 0xFF];
        groups_.push_back(g);
      }
      groupOf_[h] = at->second;
      ++groups_[at->second].count;
    }
    uint32_t first = 0;
    for (Group& g : groups_) {
      g.first = first;
      first += g.count;
      g.count = 0;
    }
    members_.resize(count);
    for (uint32_t h = 0; h < count; ++h) {
      Group& g = groups_[groupOf_[h]];
      members_[g.first + g.count++] = h;
    }
  }

  // Column `col` onward, with `blocks` ordinary blocks placed so far. fits_[col]
  // holds the groups of rows' placements the columns before it can live with,
  // wins_[col] those that also leave the cart's way out clear.
  void columns(int col, int blocks) {
    const int side = lines_.side();
    int room = 0;
    for (uint32_t g : fits_[col]) room = std::max(room, groups_[g].room[col]);
    if (blocks + room < options_.minBlocks) return;
    if (col == side) {
      hs_.clear();
      for (uint32_t g : fits_[col]) hs_.insert(hs_.end(), &members_[groups_[g].first], &members_[groups_[g].first] + groups_[g].count);
      const uint64_t size = search_.search(sequences_, hs_, [&](const LayoutCluster& c) { record(c); });
      ++out_.layouts;
      out_.positions += size;
      out_.largestLayout = std::max(out_.largestLayout, size);
      return;
    }
    for (int s = 0; s < lines_.sequenceCount(); ++s) {
      const int more = blocks + lines_.sequence(s).count;
      if (more > options_.maxBlocks) continue;
      const int bit = 8 * col + s;
      std::vector<uint32_t>& wins = wins_[col + 1];
      wins.clear();
      for (uint32_t g : wins_[col]) {
        if (groups_[g].win >> bit & 1) wins.push_back(g);
      }
      if (wins.empty()) continue;
      std::vector<uint32_t>& fits = fits_[col + 1];
      fits.clear();
      for (uint32_t g : fits_[col]) {
        if (groups_[g].fit >> bit & 1) fits.push_back(g);
      }
      sequences_[col] = s;
      columns(col + 1, more);
    }
  }

  ClusterRecord recordOf(const LayoutCluster& c) const {
    const BlockList blocks = search_.blocksOf(c.hardest);
    std::string key;
    for (size_t i = 0; i < blocks.size(); ++i) key += char('0' + offsetOf(c.least, int(i)));
    return ClusterRecord{c.hardness, c.size, formatBoardText(blocks), key};
  }

  void record(const LayoutCluster& c) {
    const int h = std::min(c.hardness, kMaxHardness);
    ++out_.histogram[h].clusters;
    out_.histogram[h].positions += c.size;
    if (c.hardness >= options_.listFrom) {
      out_.listed.push_back(recordOf(c));
      return;
    }
    if (options_.samplePerHardness <= 0 || c.hardness < kFewestLevelMoves) return;
    const uint64_t code = search_.layoutCode();
    Drawn d{c.size, mix(code * 0x9E3779B97F4A7C15ull + c.least), code, c.least, {}};
    std::vector<Drawn>& heap = out_.drawn[h];
    const bool full = int(heap.size()) == options_.samplePerHardness;
    if ((full && !drawnBefore(d, heap.front())) || !search_.everyBlockMoves(c)) return;
    if (full) {
      std::pop_heap(heap.begin(), heap.end(), drawnBefore);
      heap.pop_back();
    }
    d.record = recordOf(c);
    heap.push_back(std::move(d));
    std::push_heap(heap.begin(), heap.end(), drawnBefore);
  }

  const LineTables& lines_;
  const EnumerateOptions& options_;
  Partial& out_;
  LayoutSearch search_;
  uint8_t fitting_[1 << kMaxSide] = {};  // per blocked cells: the sequences with a placement left
  int mostBlocks_[256] = {};             // per set of sequences: the most blocks one of them has
  struct Signature {
    uint64_t fit, win;
    bool operator==(const Signature& o) const { return fit == o.fit && win == o.win; }
  };
  struct SignatureHash {
    size_t operator()(const Signature& s) const { return size_t(mix(s.fit * 0x9E3779B97F4A7C15ull ^ s.win)); }
  };
  std::unordered_map<Signature, uint32_t, SignatureHash> groupIndex_;
  std::vector<uint32_t> groupOf_;  // per rows' placement
  std::vector<Group> groups_;
  std::vector<uint32_t> members_;
  int sequences_[kMaxSide] = {};
  std::vector<uint32_t> fits_[kMaxSide + 1], wins_[kMaxSide + 1];
  std::vector<uint32_t> hs_;
};

// Positions of a rows' layout with any columns: the largest tasks go first so
// that the last ones to finish are short.
uint64_t roughSize(LayoutSearch& search, const LineTables& lines, const RowsLayout& rows) {
  search.setRows(rows);
  uint64_t columnsOf[1 << kMaxSide] = {};
  for (unsigned mask = 0; mask < (1u << lines.side()); ++mask) {
    for (int s = 0; s < lines.sequenceCount(); ++s) columnsOf[mask] += lines.fit(s, mask).count;
  }
  uint64_t total = 0;
  for (uint32_t h = 0; h < uint32_t(search.rowPlacementCount()); ++h) {
    uint64_t product = 1;
    for (int c = 0; c < lines.side(); ++c) product *= columnsOf[search.columnMask(h, c)];
    total += product;
  }
  return total;
}

std::string checkOptions(const EnumerateOptions& o) {
  if (o.side < kMinSide || o.side > kMaxSide)
    return "the board side must be " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
  if (o.minBlocks < 0 || o.minBlocks > o.maxBlocks) return "the block range is empty";
  if (o.listFrom < 1) return "the hardness to list from must be at least 1";
  if (o.samplePerHardness < 0) return "the sample size cannot be negative";
  if (o.rowsEvery < 1) return "the slice of rows' layouts must be at least every one";
  return "";
}

}  // namespace

EnumerateResult enumerateBoard(const EnumerateOptions& options) {
  EnumerateResult result;
  result.error = checkOptions(options);
  if (!result.error.empty()) return result;
  const LineTables lines(options.side);
  const std::vector<RowsLayout> rows = allRows(lines, kExitRow, options.minBlocks, options.maxBlocks);
  const int jobs = resolveJobs(options.jobs);

  std::vector<uint64_t> sizes(rows.size());
  {
    std::vector<LayoutSearch> searches(static_cast<size_t>(jobs), LayoutSearch(lines, kExitRow));
    result.error = parallelFor(int(rows.size()), jobs, [&](int i, int thread) {
      sizes[size_t(i)] = roughSize(searches[size_t(thread)], lines, rows[size_t(i)]);
    });
    if (!result.error.empty()) return result;
  }
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
  std::vector<int> slice;
  for (size_t i = size_t(options.rowsEvery) / 2; i < order.size(); i += size_t(options.rowsEvery)) slice.push_back(order[i]);
  order.swap(slice);

  std::vector<Partial> partials(static_cast<size_t>(jobs));
  std::vector<RowsTask> tasks;
  for (int t = 0; t < jobs; ++t) tasks.emplace_back(lines, options, partials[size_t(t)]);
  // Progress by the rough sizes, in thousandths, each drawn once.
  std::mutex reporting;
  uint64_t all = 1;
  for (int i : order) all += sizes[size_t(i)];
  uint64_t done = 0;
  int shown = -1;
  const int total = int(order.size());
  result.error = parallelFor(total, jobs, [&](int i, int thread) {
    const size_t at = size_t(order[size_t(i)]);
    tasks[size_t(thread)].run(rows[at]);
    std::lock_guard lock(reporting);
    done += sizes[at];
    const int now = int(done * kProgressSteps / all);
    if (options.progress && now != shown) options.progress(shown = now, kProgressSteps);
  });
  if (!result.error.empty()) return result;

  result.histogram.resize(kMaxHardness + 1);
  std::vector<Drawn> drawn;
  for (Partial& p : partials) {
    for (int h = 0; h <= kMaxHardness; ++h) {
      result.histogram[h].clusters += p.histogram[h].clusters;
      result.histogram[h].positions += p.histogram[h].positions;
      for (Drawn& d : p.drawn[h]) drawn.push_back(std::move(d));
    }
    result.listed.insert(result.listed.end(), std::make_move_iterator(p.listed.begin()),
                         std::make_move_iterator(p.listed.end()));
    result.layouts += p.layouts;
    result.positions += p.positions;
    result.largestLayout = std::max(result.largestLayout, p.largestLayout);
  }
  while (!result.histogram.empty() && result.histogram.back().clusters == 0) result.histogram.pop_back();

  // Each thread kept its own smallest; of those, the smallest overall.
  std::sort(drawn.begin(), drawn.end(), drawnBefore);
  std::vector<int> taken(kMaxHardness + 1, 0);
  for (Drawn& d : drawn) {
    if (taken[size_t(d.record.hardness)]++ < options.samplePerHardness) result.listed.push_back(std::move(d.record));
  }
  std::sort(result.listed.begin(), result.listed.end(), [](const ClusterRecord& a, const ClusterRecord& b) {
    return a.hardness != b.hardness ? a.hardness > b.hardness : a.hardest < b.hardest;
  });
  return result;
}
