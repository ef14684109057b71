// The exhaustive search behind the catalogue: distances checked against the
// solvers, cluster names that do not depend on the member or the block order.
#include "core/reachable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "core/board_text.h"
#include "core/solver.h"
#include "tools/reference/random_positions.h"
#include "tools/reference/reference_solver.h"

namespace {

struct Explored {
  Layout layout;
  Position start = 0;
  Cluster cluster;
};

Explored exploreText(const std::string& text) {
  Explored e;
  e.start = layoutOf(canonicalOrder(blocksOfBoardText(text)), e.layout);
  EXPECT_TRUE(exploreCluster(e.layout, e.start, e.cluster));
  return e;
}

TEST(Reachable, TutorialIsOneSlideFromClearAndItsOwnHardestStart) {
  Explored e = exploreText("0,2,1,1,2 3,0,0,0,3");
  // Block at any of its 4 places with the cart left of it (8), the cart at
  // columns 2-3 or 3-4 under the lowered block (2), or past it (4).
  EXPECT_EQ(e.cluster.positions.size(), 14u);
  EXPECT_EQ(e.cluster.toGoal[0], 1);
  EXPECT_EQ(e.cluster.depth, 1);
  EXPECT_EQ(positionKey(e.layout, e.cluster.positions[e.cluster.hardest]), positionKey(e.layout, e.start));
}

TEST(Reachable, ClusterWithoutAWayOutHasNoDepth) {
  // A horizontal block right of the cart on the exit row never leaves it.
  Explored e = exploreText("0,2,1,1,2 3,2,1,0,2");
  EXPECT_EQ(e.cluster.depth, -1);
  EXPECT_EQ(e.cluster.hardest, -1);
  EXPECT_TRUE(std::all_of(e.cluster.toGoal.begin(), e.cluster.toGoal.end(), [](uint8_t d) { return d == kNoGoal; }));
  EXPECT_EQ(movesToGoal(e.layout, e.start, e.cluster), -1);
}

TEST(Reachable, StopsAtTheSizeLimit) {
  Layout layout;
  const Position start = layoutOf(canonicalOrder(blocksOfBoardText("0,2,1,1,2 3,0,0,0,3")), layout);
  Cluster c;
  EXPECT_FALSE(exploreCluster(layout, start, c, 5));
  EXPECT_TRUE(exploreCluster(layout, start, c, 20));
}

// Random boards of every density: the whole set and every distance agree with
// the reference enumeration, and the start's distance with the solver.
TEST(Reachable, AgreesWithTheReferenceOnRandomBoards) {
  std::mt19937 rng(7);
  Cluster c;
  for (int round = 0; round < 60; ++round) {
    const BlockList blocks = canonicalOrder(randomLayout(rng, 2 + round % 12));
    Layout layout;
    const Position start = layoutOf(blocks, layout);
    if (!exploreCluster(layout, start, c, 20000)) continue;  // the reference would take too long
    const auto rated = reachablePositions(blocks);
    ASSERT_EQ(c.positions.size(), rated.size()) << formatBoardText(blocks);
    std::vector<std::pair<Position, int>> mine, theirs;
    for (size_t i = 0; i < c.positions.size(); ++i) {
      mine.emplace_back(c.positions[i], c.toGoal[i] == kNoGoal ? -1 : c.toGoal[i]);
      Layout l;
      theirs.emplace_back(layoutOf(rated[i].blocks, l), rated[i].moves);
    }
    std::sort(mine.begin(), mine.end());
    std::sort(theirs.begin(), theirs.end());
    ASSERT_EQ(mine, theirs) << formatBoardText(blocks);
    const int deepest = std::max_element(rated.begin(), rated.end(), [](auto& a, auto& b) { return a.moves < b.moves; })->moves;
    EXPECT_EQ(c.depth, deepest);
    EXPECT_EQ(movesToGoal(layout, start, c), rated[0].moves) << formatBoardText(blocks);
    const Solution solved = findSolution(blocks);
    if (rated[0].moves >= 0) {
      EXPECT_EQ(int(solved.moves.size()), rated[0].moves) << formatBoardText(blocks);
    }
  }
}

// The hardest starts of a few deeper boards, held to the step-by-step solver:
// its result is one move short of the game's count, which adds the drive out.
TEST(Reachable, HardestStartNeedsItsDepthInTheReferenceSolver) {
  std::mt19937 rng(11);
  Cluster c;
  int checked = 0;
  for (int round = 0; round < 400 && checked < 4; ++round) {
    Layout layout;
    const Position start = layoutOf(canonicalOrder(randomLayout(rng, 9)), layout);
    if (!exploreCluster(layout, start, c, 3000) || c.depth < 6) continue;
    BlockList hardest = blocksOf(layout, c.positions[c.hardest]);
    std::ostringstream out;
    std::istringstream in;
    EXPECT_EQ(int(referenceSolveBoard(hardest, out, in).size()), c.depth) << formatBoardText(hardest);
    ++checked;
  }
  EXPECT_EQ(checked, 4) << "too few deep boards drawn";
}

TEST(Reachable, EveryMemberNamesTheSameCluster) {
  Explored e = exploreText("0,2,1,1,2 2,0,0,0,3 2,5,1,0,2 5,0,0,0,2");
  const std::string name = positionKey(e.layout, e.cluster.smallest);
  Cluster other;
  for (size_t i = 0; i < e.cluster.positions.size(); i += 7) {
    ASSERT_TRUE(exploreCluster(e.layout, e.cluster.positions[i], other));
    EXPECT_EQ(positionKey(e.layout, other.smallest), name);
    EXPECT_EQ(other.positions.size(), e.cluster.positions.size());
  }
  // The same blocks with one on another line: another cluster.
  Explored apart = exploreText("0,2,1,1,2 2,0,0,0,3 2,5,1,0,2 4,0,0,0,2");
  EXPECT_NE(positionKey(apart.layout, apart.cluster.smallest), name);
}

TEST(Reachable, CanonicalOrderIgnoresTheOrderOfTheText) {
  const std::string texts[] = {
      "0,2,1,1,2 2,0,0,0,3 0,5,1,0,2 3,5,1,0,2 5,0,0,0,2",
      "5,0,0,0,2 3,5,1,0,2 0,2,1,1,2 0,5,1,0,2 2,0,0,0,3",
      "0,5,1,0,2 2,0,0,0,3 5,0,0,0,2 0,2,1,1,2 3,5,1,0,2",
  };
  std::string first;
  for (const std::string& text : texts) {
    const BlockList blocks = canonicalOrder(blocksOfBoardText(text));
    EXPECT_EQ(blocks.front().kind, kKindCart) << text;
    int id = 1;
    for (const Block& b : blocks) EXPECT_EQ(b.id, id++);
    Layout layout;
    const std::string key = positionKey(layout, layoutOf(blocks, layout));
    if (first.empty()) first = key;
    EXPECT_EQ(key, first) << text;
  }
  // Same shapes, one block elsewhere: another position.
  Layout layout;
  const BlockList moved = canonicalOrder(blocksOfBoardText("0,2,1,1,2 2,0,0,0,3 0,5,1,0,2 3,5,1,0,2 5,1,0,0,2"));
  EXPECT_NE(positionKey(layout, layoutOf(moved, layout)), first);
}

}  // namespace
