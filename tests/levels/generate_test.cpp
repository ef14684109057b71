// The search behind the catalogue: one seed, one result whatever the threads;
// every cluster it reports is distinct and its level is the hardest start.
#include "tools/levels/generate.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/board_text.h"
#include "core/reachable.h"
#include "tools/levels/every_block.h"

namespace {

// A search small enough for a test, with the seed and the thread count left to the caller.
GenerateOptions small(uint64_t seed, int jobs) {
  GenerateOptions o;
  o.seed = seed;
  o.jobs = jobs;
  o.tasks = 6;  // task 0 samples sparse boards, the rest climb
  o.stepsPerTask = 60;
  return o;
}

// Compares index by index, so two pools must agree in their order as well as their content.
bool samePool(const std::vector<FoundCluster>& a, const std::vector<FoundCluster>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].hardest != b[i].hardest || a[i].minmove != b[i].minmove) return false;
  }
  return true;
}

TEST(Generate, SeedAloneDecidesTheSearch) {
  const auto one = searchClusters(small(5, 1));
  // Without this, two empty pools would pass as equal. The job counts that follow lie below and
  // above the 6 tasks, and the last check shows that the seed does change the result.
  ASSERT_FALSE(one.empty());
  EXPECT_TRUE(samePool(one, searchClusters(small(5, 4))));
  EXPECT_TRUE(samePool(one, searchClusters(small(5, 7))));
  EXPECT_FALSE(samePool(one, searchClusters(small(6, 4))));
}

TEST(Generate, EachFoundClusterIsDistinctAndStartsFromItsHardest) {
  const auto pool = searchClusters(small(3, 0));
  std::set<std::string> names;
  Cluster c;
  for (const FoundCluster& f : pool) {
    EXPECT_TRUE(names.insert(f.key).second) << "cluster found twice";
    const BlockList blocks = blocksOfCluster(f);
    const std::string text = formatBoardText(blocks);
    EXPECT_FALSE(checkLevelRules(text)) << text;
    Layout layout;
    const Position start = layoutOf(canonicalOrder(blocks), layout);
    ASSERT_TRUE(exploreCluster(layout, start, c));
    // toGoal[0] is the start's own distance in slides, while minmove also counts the drive out:
    // the tutorial's one slide makes a minmove of 2. With depth equal as well, no member of the
    // cluster is farther from the goal than this start.
    EXPECT_EQ(c.toGoal[0] + 1, f.minmove) << text;
    EXPECT_EQ(c.depth + 1, f.minmove) << text;
    // The key names the cluster by its smallest member, so exploring again from the hardest start
    // must lead to the same name.
    EXPECT_EQ(positionKey(layout, c.smallest), f.key) << text;
  }
  // The tutorial's cluster is kept for level 0.
  Layout layout;
  const Position tutorial = layoutOf(canonicalOrder(blocksOfBoardText(kTutorialBoard)), layout);
  ASSERT_TRUE(exploreCluster(layout, tutorial, c));
  EXPECT_EQ(names.count(positionKey(layout, c.smallest)), 0u);
}

TEST(Generate, TooSmallASearchSaysSoAndGivesNoLevels) {
  // Six short tasks cannot fill the catalogue; selectLevels must then explain itself in error and
  // return no partial list.
  const GenerateResult r = selectLevels(searchClusters(small(1, 0)), 0);
  EXPECT_TRUE(r.levels.empty());
  EXPECT_NE(r.error.find("distinct clusters"), std::string::npos) << r.error;
}

TEST(Generate, EveryBlockMattersOnlyWhenEachOneDelaysTheCart) {
  const struct {
    // Each block reads column, row, horizontal, cart, length. In the second case the long block
    // needs row 5 of its column, so the solution is short block aside, long block down, cart out:
    // three moves. Without the short block it would be two.
    const char* board;
    bool matters;
  } cases[] = {
      {"0,2,1,1,2 3,0,0,0,3", true},
      {"0,2,1,1,2 2,0,0,0,3 2,5,1,0,2", true},               // the short block holds the long one up
      {"0,2,1,1,2 3,0,0,0,3 0,5,1,0,2", false},              // the block at the bottom left is in nobody's way
      {"0,2,1,1,2 2,0,0,0,3 2,5,1,0,2 5,3,0,0,3", false},    // nor is the one in the last column below the exit row
  };
  Cluster c;
  for (const auto& t : cases) EXPECT_EQ(everyBlockMatters(blocksOfBoardText(t.board), c), t.matters) << t.board;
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
