// The enumeration of every board position, held cluster by cluster to a plain
// model: every position drawn as a grid of cells (so the order of the blocks
// does not count), kept in a hash set and split into clusters by
// breadth-first search, each with its distances from its won positions.
#include "tools/levels/enumerate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "core/board_text.h"
#include "core/position.h"

namespace {

struct ModelBlock {
  int row, col;
  bool horizontal, cart;
  int length;
};

// One character a cell, row by row: '.' empty, a block's first cell 'c' (the
// cart), 'h' or 'H' (horizontal, 2 or 3 long), 'v' or 'V' (vertical), and
// '-' or '|' for the rest of a horizontal or vertical block.
using Grid = std::string;

struct Model {
  int side, minBlocks, maxBlocks;
  std::vector<Grid> positions;
  std::unordered_map<Grid, int> indexOf;

  bool free(const Grid& g, int row, int col) const {
    return row >= 0 && col >= 0 && row < side && col < side && g[size_t(row * side + col)] == '.';
  }

  bool fits(const Grid& g, const ModelBlock& b) const {
    for (int k = 0; k < b.length; ++k) {
      if (!free(g, b.horizontal ? b.row : b.row + k, b.horizontal ? b.col + k : b.col)) return false;
    }
    return true;
  }

  void put(Grid& g, const ModelBlock& b, bool clear = false) const {
    for (int k = 0; k < b.length; ++k) {
      const char mark = b.cart ? 'c' : b.horizontal ? (b.length == 2 ? 'h' : 'H') : (b.length == 2 ? 'v' : 'V');
      g[size_t((b.horizontal ? b.row : b.row + k) * side + (b.horizontal ? b.col + k : b.col))] =
          clear ? '.' : k == 0 ? mark : b.horizontal ? '-' : '|';
    }
  }

  std::vector<ModelBlock> blocksOf(const Grid& g) const {
    std::vector<ModelBlock> blocks;
    for (int cell = 0; cell < side * side; ++cell) {
      const char c = g[size_t(cell)];
      if (c == 'c' || c == 'h' || c == 'H' || c == 'v' || c == 'V')
        blocks.push_back(ModelBlock{cell / side, cell % side, c == 'c' || c == 'h' || c == 'H', c == 'c',
                                    c == 'H' || c == 'V' ? 3 : 2});
    }
    return blocks;
  }

  // Cell by cell in reading order: each free cell is left empty or starts a
  // block there. `used` counts the cells taken or left empty so far.
  void fill(Grid& g, int cell, int blocks, bool cart, int used) {
    // Too many blocks, or too few cells left for the blocks still wanted (two
    // cells each, and the cart's two).
    if (blocks > maxBlocks || blocks + (side * side - used - (cart ? 0 : 2)) / 2 < minBlocks) return;
    if (cell == side * side) {
      if (cart) {
        indexOf.emplace(g, int(positions.size()));
        positions.push_back(g);
      }
      return;
    }
    const int row = cell / side, col = cell % side;
    if (!free(g, row, col)) {
      fill(g, cell + 1, blocks, cart, used);
      return;
    }
    fill(g, cell + 1, blocks, cart, used + 1);
    for (int length : {2, 3}) {
      for (bool horizontal : {true, false}) {
        for (bool isCart : {false, true}) {
          const ModelBlock b{row, col, horizontal, isCart, length};
          if ((isCart && (cart || !horizontal || length != 2 || row != kExitRow)) || !fits(g, b)) continue;
          put(g, b);
          fill(g, cell + 1, blocks + (isCart ? 0 : 1), cart || isCart, used + length);
          put(g, b, true);
        }
      }
    }
  }

  bool won(const Grid& g) const {
    const size_t cart = g.find('c');
    for (int col = int(cart % size_t(side)) + 2; col < side; ++col) {
      if (!free(g, kExitRow, col)) return false;
    }
    return true;
  }

  // Every slide of one block, any distance, toward either end of its line.
  std::vector<int> neighbours(const Grid& g) const {
    std::vector<int> out;
    for (const ModelBlock& from : blocksOf(g)) {
      Grid rest = g;
      put(rest, from, true);
      for (int step : {-1, 1}) {
        for (ModelBlock b = from;;) {
          (b.horizontal ? b.col : b.row) += step;
          if (!fits(rest, b)) break;
          Grid moved = rest;
          put(moved, b);
          out.push_back(indexOf.at(moved));
        }
      }
    }
    return out;
  }

  // The blocks in canonical order: the cart, then horizontal blocks by row and
  // column, then vertical ones by column and row.
  std::vector<ModelBlock> canonical(const Grid& g) const {
    std::vector<ModelBlock> blocks = blocksOf(g);
    auto rank = [](const ModelBlock& b) {
      return std::make_tuple(!b.cart, !b.horizontal, b.horizontal ? b.row : b.col, b.horizontal ? b.col : b.row);
    };
    std::sort(blocks.begin(), blocks.end(), [&](const ModelBlock& a, const ModelBlock& b) { return rank(a) < rank(b); });
    return blocks;
  }

  // Three bits a block for its offset along its line, the first block lowest:
  // the order in which the enumeration names the least and the hardest member.
  Position positionOf(const Grid& g) const {
    Position position = 0;
    int shift = 0;
    for (const ModelBlock& b : canonical(g)) {
      position |= Position(b.horizontal ? b.col : b.row) << shift;
      shift += kOffsetBits;
    }
    return position;
  }

  std::string boardText(const Grid& g) const {
    BlockList blocks;
    for (const ModelBlock& b : canonical(g))
      blocks.push_back(Block{0, b.row, b.col, b.horizontal, b.cart ? kKindCart : kKindBlock, b.length});
    return formatBoardText(blocks);
  }

  // Every block but the cart moves in some shortest solution from `from`:
  // along every slide to a member one slide nearer a win.
  bool everyBlockMoves(int from, std::map<int, std::vector<int>>& next, std::map<int, int>& distance) const {
    const size_t blocks = canonical(positions[size_t(from)]).size();
    std::vector<bool> moved(blocks, false);
    moved[0] = true;  // the cart
    std::vector<int> queue{from};
    std::map<int, bool> seen{{from, true}};
    for (size_t head = 0; head < queue.size(); ++head) {
      const std::vector<ModelBlock> here = canonical(positions[size_t(queue[head])]);
      for (int n : next[queue[head]]) {
        if (distance[n] + 1 != distance[queue[head]]) continue;
        const std::vector<ModelBlock> there = canonical(positions[size_t(n)]);
        for (size_t b = 0; b < blocks; ++b) {
          if (here[b].row != there[b].row || here[b].col != there[b].col) moved[b] = true;
        }
        if (!seen[n]) {
          seen[n] = true;
          queue.push_back(n);
        }
      }
    }
    return std::all_of(moved.begin(), moved.end(), [](bool m) { return m; });
  }

  // The offsets of a member, block by block in canonical order.
  std::string keyDigits(const Grid& g) const {
    std::string digits;
    for (const ModelBlock& b : canonical(g)) digits += char('0' + (b.horizontal ? b.col : b.row));
    return digits;
  }
};

struct ModelCluster {
  ClusterRecord record;
  bool everyBlockMoves;  // from its hardest member
};

// The model's clusters with a won position, by hardest member and key.
std::map<std::string, ModelCluster> modelClusters(int side, int minBlocks, int maxBlocks) {
  Model m{side, minBlocks, maxBlocks, {}, {}};
  Grid empty(size_t(side * side), '.');
  m.fill(empty, 0, 0, false, 0);
  std::vector<bool> seen(m.positions.size(), false);
  std::map<std::string, ModelCluster> out;
  for (size_t first = 0; first < m.positions.size(); ++first) {
    if (seen[first]) continue;
    // The cluster, each member with its neighbours.
    std::map<int, std::vector<int>> members{{int(first), {}}};
    std::vector<int> queue{int(first)};
    seen[first] = true;
    for (size_t head = 0; head < queue.size(); ++head) {
      std::vector<int>& next = members[queue[head]];
      next = m.neighbours(m.positions[size_t(queue[head])]);
      for (int n : next) {
        if (!seen[size_t(n)]) {
          seen[size_t(n)] = true;
          members[n];
          queue.push_back(n);
        }
      }
    }
    // Distances from every won member at once.
    std::map<int, int> distance;
    queue.clear();
    for (const auto& [i, next] : members) {
      if (m.won(m.positions[size_t(i)])) {
        distance[i] = 0;
        queue.push_back(i);
      }
    }
    if (queue.empty()) continue;
    for (size_t head = 0; head < queue.size(); ++head) {
      for (int n : members[queue[head]]) {
        if (distance.emplace(n, distance[queue[head]] + 1).second) queue.push_back(n);
      }
    }
    int hardest = int(first), least = int(first);
    Position hardestAt = m.positionOf(m.positions[first]), leastAt = hardestAt;
    for (const auto& [i, next] : members) {
      const Position p = m.positionOf(m.positions[size_t(i)]);
      if (p < leastAt) least = i, leastAt = p;
      const int d = distance[i], top = distance[hardest];
      if (d > top || (d == top && p < hardestAt)) hardest = i, hardestAt = p;
    }
    const std::string text = m.boardText(m.positions[size_t(hardest)]);
    const std::string key = m.keyDigits(m.positions[size_t(least)]);
    out[text + "/" + key] = ModelCluster{ClusterRecord{distance[hardest] + 1, members.size(), text, key},
                                         m.everyBlockMoves(hardest, members, distance)};
  }
  return out;
}

struct Reduced {
  const char* name;
  int side, minBlocks, maxBlocks;
};

// Every cluster from H `listFrom` up, and `sample` a hardness below it.
EnumerateResult enumerate(const Reduced& r, int listFrom, int sample) {
  EnumerateOptions o;
  o.side = r.side;
  o.minBlocks = r.minBlocks;
  o.maxBlocks = r.maxBlocks;
  o.listFrom = listFrom;
  o.samplePerHardness = sample;
  o.jobs = 3;
  return enumerateBoard(o);
}

// Each reduced board's model, made once for every test of it.
class Enumerate : public ::testing::TestWithParam<Reduced> {
 protected:
  const std::map<std::string, ModelCluster>& model() const {
    static std::map<std::string, std::map<std::string, ModelCluster>> made;
    const Reduced& r = GetParam();
    auto [at, added] = made.try_emplace(r.name);
    if (added) at->second = modelClusters(r.side, r.minBlocks, r.maxBlocks);
    return at->second;
  }
  const ModelCluster* modelCluster(const ClusterRecord& c) const {
    const auto found = model().find(c.hardest + "/" + c.key);
    return found == model().end() ? nullptr : &found->second;
  }
};

TEST_P(Enumerate, AgreesWithThePlainModelClusterByCluster) {
  const Reduced& r = GetParam();
  const EnumerateResult result = enumerate(r, 1, 0);
  ASSERT_TRUE(result.error.empty()) << result.error;
  ASSERT_FALSE(model().empty());
  EXPECT_EQ(result.listed.size(), model().size());
  std::vector<HardnessCount> histogram;
  for (const ClusterRecord& c : result.listed) {
    const ModelCluster* found = modelCluster(c);
    ASSERT_TRUE(found) << c.hardest << " key " << c.key;
    EXPECT_EQ(c.hardness, found->record.hardness) << c.hardest;
    EXPECT_EQ(c.size, found->record.size) << c.hardest;
    histogram.resize(std::max(histogram.size(), size_t(c.hardness) + 1));
    ++histogram[size_t(c.hardness)].clusters;
    histogram[size_t(c.hardness)].positions += c.size;
  }
  ASSERT_EQ(histogram.size(), result.histogram.size());
  for (size_t h = 0; h < histogram.size(); ++h) {
    EXPECT_EQ(histogram[h].clusters, result.histogram[h].clusters) << "H " << h;
    EXPECT_EQ(histogram[h].positions, result.histogram[h].positions) << "H " << h;
  }
}

// Below the listed hardness: of each hardness from 2, the smallest clusters
// whose every block moves in a shortest solution from the hardest member.
TEST_P(Enumerate, SamplesTheSmallestClustersWhoseEveryBlockMoves) {
  constexpr int kSample = 3;
  const EnumerateResult result = enumerate(GetParam(), 1000, kSample);
  ASSERT_TRUE(result.error.empty()) << result.error;
  std::map<int, std::vector<uint64_t>> sampled, smallest;
  for (const ClusterRecord& c : result.listed) {
    const ModelCluster* found = modelCluster(c);
    ASSERT_TRUE(found) << c.hardest;
    EXPECT_TRUE(found->everyBlockMoves) << c.hardest;
    sampled[c.hardness].push_back(c.size);
  }
  for (const auto& [name, c] : model()) {
    if (c.everyBlockMoves && c.record.hardness >= 2) smallest[c.record.hardness].push_back(c.record.size);
  }
  for (auto& [h, sizes] : smallest) {
    std::sort(sizes.begin(), sizes.end());
    sizes.resize(std::min(sizes.size(), size_t(kSample)));
    std::sort(sampled[h].begin(), sampled[h].end());
    EXPECT_EQ(sampled[h], sizes) << "H " << h;
  }
  EXPECT_EQ(sampled.size(), smallest.size());
}

// The listing's order and content do not depend on how many threads share
// the layouts: the same board gives the same records, in the same order.
TEST(EnumerateThreads, TheSameBoardGivesTheSameListingWhateverTheThreads) {
  auto listing = [](int jobs) {
    EnumerateOptions o;
    o.side = 5;
    o.maxBlocks = 4;
    o.listFrom = 4;  // every cluster of H 4 and 5, and 3 a hardness below
    o.samplePerHardness = 3;
    o.jobs = jobs;
    const EnumerateResult result = enumerateBoard(o);
    std::string text = result.error;
    for (const ClusterRecord& c : result.listed)
      text += std::to_string(c.hardness) + " " + std::to_string(c.size) + " " + c.hardest + " " + c.key + "\n";
    for (const HardnessCount& h : result.histogram)
      text += std::to_string(h.clusters) + "/" + std::to_string(h.positions) + " ";
    return text;
  };
  const std::string alone = listing(1);
  EXPECT_GT(std::count(alone.begin(), alone.end(), '\n'), 70) << alone;
  for (int jobs : {2, 7}) EXPECT_EQ(listing(jobs), alone) << jobs << " threads";
}

// Reduced boards whose model runs in seconds: every position of 4 x 4, 5 x 5
// with few blocks, the full board with few blocks and with many.
INSTANTIATE_TEST_SUITE_P(ReducedBoards, Enumerate,
                         ::testing::Values(Reduced{"Side4", 4, 0, 100}, Reduced{"Side5UpTo4Blocks", 5, 0, 4},
                                           Reduced{"Side6UpTo2Blocks", 6, 0, 2},
                                           Reduced{"Side6From16Blocks", 6, 16, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
