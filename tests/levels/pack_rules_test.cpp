// The rules of the packs over per-level facts: a catalogue laid out as the
// generator lays it out keeps them all, and each spoiled copy breaks one.
#include "tools/levels/pack_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tools/levels/catalogue.h"
#include "tools/levels/generate.h"

namespace {

// Packs 1 and 2 on the generator's ramps, pack 3 from 27 up; clusters grow within each minmove.
std::vector<LevelFacts> soundFacts() {
  const std::vector<int> plenty(40, 1000000);
  const std::vector<int> one = rampCounts(10000, 2, kPack1Top, kPack1First, plenty);
  // A first step far larger than the pack leaves no doubling, so the levels are spread evenly over
  // the minmoves.
  const std::vector<int> two = rampCounts(10000, kPack2Bottom, 27, 1000000, plenty);
  std::vector<LevelFacts> facts;
  for (const auto* counts : {&one, &two}) {
    for (size_t m = 0; m < counts->size(); ++m) {
      // Cluster sizes start again at 10 for each minmove, which is allowed because sizes are
      // compared only between levels of the same minmove.
      for (int i = 0; i < (*counts)[m]; ++i) facts.push_back(LevelFacts{int(m), size_t(10 + i), true});
    }
  }
  while (facts.size() < size_t(kLevelCount)) facts.push_back(LevelFacts{27 + int(facts.size() % 7 == 0), facts.size(), true});
  // Every seventh index got 28 instead of 27. The sort gathers the 27s before the 28s, and being
  // stable it keeps the sizes, which are the indices, growing within each.
  std::stable_sort(facts.begin() + kPackBoundary[2], facts.end(), [](auto& a, auto& b) { return a.minmove < b.minmove; });
  return facts;
}

// A negative index marks a fault of the catalogue as a whole. No faults give an empty string,
// which the tests compare against.
std::string joined(const std::vector<CatalogueFault>& faults) {
  std::string text;
  for (const CatalogueFault& f : faults) text += (f.index < 0 ? "catalogue " : "level " + std::to_string(f.index) + " ") + f.what + "\n";
  return text;
}

TEST(PackRules, TheGeneratorsLayoutKeepsThemAll) {
  const std::vector<LevelFacts> facts = soundFacts();
  // Must stop the test here: with another size packFaults would check the order alone, and the
  // empty result below would prove little.
  ASSERT_EQ(facts.size(), size_t(kLevelCount));
  EXPECT_EQ(joined(packFaults(facts)), "");
  // Level 0, the tutorial, may have a larger cluster than the levels after it.
  std::vector<LevelFacts> tutorial = facts;
  // Level 1 has the same minmove 2 and only 11 positions, so this would be a fault anywhere but at
  // level 0.
  tutorial[0].clusterSize = 1000;
  EXPECT_EQ(joined(packFaults(tutorial)), "");
  // Without the whole catalogue only the order is checked.
  EXPECT_EQ(joined(packFaults(std::vector<LevelFacts>(facts.begin(), facts.begin() + 3))), "");
}

TEST(PackRules, EachSpoiledCatalogueBreaksItsRule) {
  // `to` is not included: 1020 to 2021 sets 1001 levels, the last of them level 2020, one more
  // than pack 1 allows.
  auto setMinmove = [](std::vector<LevelFacts>& f, int from, int to, int minmove) {
    for (int i = from; i < to; ++i) f[size_t(i)].minmove = minmove;
  };
  // The indices follow from the ramp. Minmoves 2 to 4 take 4 + 8 + 16 = 28 levels, so 5 first
  // appears at level 28, and minmoves 2 to 9 take 1020, so 10 first appears at level 1020. Level
  // 10500 is the 501st of its minmove and has 10 + 500 = 510 positions. Clearing 439 flags in pack
  // 3 leaves 4384 - 439 = 3945.
  const struct {
    const char* what;
    std::function<void(std::vector<LevelFacts>&)> spoil;
    const char* expected;
  } cases[] = {
      {"5 moves too late", [&](auto& f) { setMinmove(f, 28, 30, 4); }, "catalogue pack 1 has no level of 5 or more moves within its first 30"},
      {"10 moves too late", [&](auto& f) { setMinmove(f, 1020, 2000, 9); }, "catalogue pack 1 has no level of 10 or more moves within its first 2000"},
      {"a wall in pack 1", [&](auto& f) { setMinmove(f, 1020, 2021, 10); }, "level 2020 is the 1001th level in a row of minmove 10; pack 1 allows 1000"},
      {"a wall in pack 2", [&](auto& f) { setMinmove(f, 10000, 11201, 18); }, "level 11200 is the 1201th level in a row of minmove 18; pack 2 allows 1200"},
      {"pack 1 ends low", [&](auto& f) { setMinmove(f, 9500, 10000, 15); }, "catalogue pack 1 ends at minmove 15, below 16"},
      {"pack 2 ends low", [&](auto& f) { setMinmove(f, 19900, 20000, 25); }, "catalogue pack 2 ends at minmove 25, below 26"},
      {"pack 2 starts far below pack 1's end", [&](auto& f) { setMinmove(f, 10000, 10001, 17); },
       "catalogue pack 2 starts at minmove 17, more than 1 move from pack 1's end at 19"},
      {"minmove falls", [&](auto& f) { f[5000].minmove = 3; }, "level 5000 minmove 3 is below the previous level's"},
      {"a smaller cluster after a larger one", [&](auto& f) { f[10501].clusterSize = 5; },
       "level 10501 has a cluster of 5 positions, smaller than the previous level's 510 at the same minmove"},
      {"too few need all their blocks", [&](auto& f) { for (int i = 20000; i < 20439; ++i) f[size_t(i)].everyBlock = false; },
       "catalogue pack 3: only 3945 of 4384 levels need every one of their blocks"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so one case's damage does not reach the next.
    std::vector<LevelFacts> facts = soundFacts();
    c.spoil(facts);
    const std::string faults = joined(packFaults(facts));
    // Looks for the expected text among all the faults, since one change can break several rules:
    // lowering levels 9500 to 9999 to 15 also makes minmove fall from 19 at level 9500.
    EXPECT_NE(faults.find(c.expected), std::string::npos) << c.what << ":\n" << faults;
  }
}

}  // namespace
