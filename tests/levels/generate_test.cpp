// Building the catalogue from the enumeration's clusters: the ramp of levels
// per minmove, the check that every block matters, and the files it refuses.
// The committed catalogue itself is rebuilt from the committed clusters by a
// test of its own (CMakeLists.txt).
#include "tools/levels/generate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

#include "core/board_text.h"
#include "tools/levels/enumerate.h"
#include "tools/levels/every_block.h"

namespace {

TEST(Generate, RampDoublesToAnEvenShareAndRespectsWhatIsThere) {
  const std::vector<int> plenty(40, 1000000);
  struct Case {
    const char* what;
    int size, lowest, highest;
    long long first;
    std::vector<int> available;
    std::vector<int> counts;  // from minmove 0; empty when the pack cannot be filled
  };
  const Case cases[] = {
      {"doubling, then the plateau", 12, 2, 5, 1, plenty, {0, 0, 1, 2, 4, 5}},
      {"an even share, one less at the top", 10, 2, 4, 1000, plenty, {0, 0, 4, 3, 3}},
      {"a scarce minmove leaves more to the others", 10, 2, 4, 1000, {0, 0, 9, 1, 9}, {0, 0, 5, 1, 4}},
      {"too few there", 12, 2, 5, 1, {0, 0, 1, 2, 4, 3}, {}},
      {"the ramp alone cannot fill it", 20, 2, 5, 1, plenty, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rampCounts(c.size, c.lowest, c.highest, c.first, c.available), c.counts) << c.what;
  }
  // The catalogue's own packs: pack 1 from the tutorial's 2 moves, pack 2 flat.
  const std::vector<int> one = rampCounts(10000, 2, kPack1Top, kPack1First, plenty);
  EXPECT_EQ(std::accumulate(one.begin(), one.end(), 0), 10000);
  EXPECT_EQ(std::vector<int>(one.begin() + 2, one.begin() + 10), (std::vector<int>{4, 8, 16, 32, 64, 128, 256, 512}));
  EXPECT_EQ(*std::max_element(one.begin(), one.end()), 898);
}

TEST(Generate, EveryBlockMattersOnlyWhenEachOneDelaysTheCart) {
  const struct {
    const char* board;
    bool matters;
  } cases[] = {
      {"0,2,1,1,2 3,0,0,0,3", true},
      {"0,2,1,1,2 2,0,0,0,3 2,5,1,0,2", true},             // the short block holds the long one up
      {"0,2,1,1,2 3,0,0,0,3 0,5,1,0,2", false},            // the block at the bottom left is in nobody's way
      {"0,2,1,1,2 2,0,0,0,3 2,5,1,0,2 5,3,0,0,3", false},  // nor is the one in the last column below the exit row
      // The block below the short one never moves in a shortest solution, yet
      // without it the short one drops out of the cart's way at once instead
      // of waiting for the one above to clear: it matters.
      {"0,2,1,1,2 3,1,0,0,2 3,0,1,0,2 3,4,0,0,2", true},
  };
  Cluster c;
  for (const auto& t : cases) EXPECT_EQ(everyBlockMatters(blocksOfBoardText(t.board), c), t.matters) << t.board;
}

// Real clusters of a sparse board, far too few for a catalogue.
ClusterFile sparseClusters(int maxBlocks, int completeFrom) {
  EnumerateOptions o;
  o.maxBlocks = maxBlocks;
  o.listFrom = 1;
  return ClusterFile{kBoardSize, completeFrom, 0, enumerateBoard(o).listed};
}

TEST(Generate, FilesThatCannotGiveACatalogueSaySo) {
  ClusterFile small = sparseClusters(3, 1);
  ClusterFile otherBoard = small;
  otherBoard.side = 5;
  const ClusterFile many = sparseClusters(5, 1);
  ClusterFile incomplete = many;
  incomplete.completeFrom = 100;
  ClusterFile twice = small;
  twice.clusters.push_back(twice.clusters.front());
  const struct {
    const char* what;
    const ClusterFile& file;
    std::string says;
  } cases[] = {
      {"another board", otherBoard, "a 5 x 5 board"},
      {"too few clusters", small, "the file holds only"},
      {"one cluster twice", twice, "the file lists the cluster of " + twice.clusters.front().hardest + " twice"},
      {"pack 3 reaches below what the file holds whole", incomplete, "but the file holds every cluster only from 100"},
      {"nothing left deep enough for the ramp", many, "too few clusters left for pack"},
  };
  for (const auto& c : cases) {
    const GenerateResult r = generateCatalogue(c.file, 3);
    EXPECT_TRUE(r.levels.empty()) << c.what;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(Generate, FileNumbersLevelsWithinTheirPacks) {
  // Identical levels, so the lines can differ in nothing but puzzle, pack and the closing comma.
  const std::vector<Level> levels(kLevelCount, Level{kTutorialBoard, 2});
  std::vector<std::string> lines;
  std::istringstream text(catalogueJson(levels));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // One line for each level and one for each bracket.
  ASSERT_EQ(lines.size(), size_t(kLevelCount + 2));
  EXPECT_EQ(lines.front(), "[");
  EXPECT_EQ(lines.back(), "]");
  const struct {
    // The indices sit on the pack borders: 9999 ends pack 1 and 10000 starts pack 2 at puzzle 1
    // again. The last, 24383, is puzzle 24383 - 20000 + 1 = 4384, and its line has no comma
    // because the array ends there.
    int index;
    const char* tail;
  } cases[] = {
      {0, "\"puzzle\":\"1\",\"minmove\":\"2\",\"pack\":\"1\"},"},
      {9999, "\"puzzle\":\"10000\",\"minmove\":\"2\",\"pack\":\"1\"},"},
      {10000, "\"puzzle\":\"1\",\"minmove\":\"2\",\"pack\":\"2\"},"},
      {20000, "\"puzzle\":\"1\",\"minmove\":\"2\",\"pack\":\"3\"},"},
      {kLevelCount - 1, "\"puzzle\":\"4384\",\"minmove\":\"2\",\"pack\":\"3\"}"},
  };
  for (const auto& t : cases) {
    const std::string& line = lines[t.index + 1];
    EXPECT_EQ(line, "{\"board\":\"0,2,1,1,2 3,0,0,0,3\"," + std::string(t.tail)) << t.index;
  }
}

}  // namespace
