/*
 * Tests a list of level facts against the pack limits and collects the breaches as faults. The
 * order inside each pack comes first and works for a list of any length, because each pack is
 * clipped to the levels present. The remaining rules index fixed pack ends, so they run only on a
 * list of full length. A fault about one level carries that level's index, one about a pack
 * carries -1.
 */
#include "tools/levels/pack_rules.h"

#include <algorithm>
#include <cstdlib>

#include "tools/levels/catalogue.h"

namespace {

std::string number(long long n) { return std::to_string(n); }

void checkOrder(const std::vector<LevelFacts>& levels, int p, std::vector<CatalogueFault>& faults) {
  int run = 0;
  for (int i = kPackBoundary[p]; i < std::min(kPackBoundary[p + 1], int(levels.size())); ++i) {
    const LevelFacts& level = levels[size_t(i)];
    const bool first = i == kPackBoundary[p];
    // The first level of a pack is compared with itself, which keeps the index from reaching -1 at
    // level 0 and lets no comparison cross a pack boundary.
    const LevelFacts& before = levels[size_t(first ? i : i - 1)];
    const bool same = !first && level.minmove == before.minmove;
    run = same ? run + 1 : 1;
    // Equality, not greater-than, reports a long run once: with a limit of 3, five equal levels
    // give one fault, at the fourth.
    if (run == kLongestRun[p] + 1)
      faults.push_back({i, "is the " + number(run) + "th level in a row of minmove " + number(level.minmove) + "; pack " +
                               number(p + 1) + " allows " + number(kLongestRun[p])});
    if (first || level.minmove < 0 || before.minmove < 0) continue;
    if (before.minmove > level.minmove) {
      // Cluster sizes count only between equal minmoves. A size of 0 is unknown and raises no
      // fault on either side, and level 0 is never the predecessor.
      faults.push_back({i, "minmove " + number(level.minmove) + " is below the previous level's " + number(before.minmove)});
    } else if (same && i - 1 > 0 && level.clusterSize && before.clusterSize > level.clusterSize) {
      faults.push_back({i, "has a cluster of " + number(static_cast<long long>(level.clusterSize)) +
                               " positions, smaller than the previous level's " + number(static_cast<long long>(before.clusterSize)) +
                               " at the same minmove"});
    }
  }
}

// `within` must not exceed the number of levels; the caller makes sure by checking the full count
// first.
bool reaches(const std::vector<LevelFacts>& levels, int within, int minmove) {
  return std::any_of(levels.begin(), levels.begin() + within, [&](const LevelFacts& l) { return l.minmove >= minmove; });
}

}  // namespace

std::vector<CatalogueFault> packFaults(const std::vector<LevelFacts>& levels) {
  std::vector<CatalogueFault> faults;
  for (int p = 0; p < kPackCount; ++p) checkOrder(levels, p, faults);
  if (levels.size() != size_t(kLevelCount)) return faults;  // the packs are not whole: the rest says nothing
  for (auto [within, minmove] : {std::pair{kEarlyLevels, kEarlyMinmove}, std::pair{kMidLevels, kMidMinmove}}) {
    if (!reaches(levels, within, minmove))
      faults.push_back({-1, "pack 1 has no level of " + number(minmove) + " or more moves within its first " + number(within)});
  }
  for (int p = 0; p < kPackCount; ++p) {
    const int last = levels[size_t(kPackBoundary[p + 1] - 1)].minmove;
    if (last < kPackLowestEnd[p])
      faults.push_back({-1, "pack " + number(p + 1) + " ends at minmove " + number(last) + ", below " + number(kPackLowestEnd[p])});
    const auto begin = levels.begin() + kPackBoundary[p], end = levels.begin() + kPackBoundary[p + 1];
    const long long needAll = std::count_if(begin, end, [](const LevelFacts& l) { return l.everyBlock; });
    if (needAll < kEveryBlockShare * double(end - begin))
      faults.push_back({-1, "pack " + number(p + 1) + ": only " + number(needAll) + " of " + number(end - begin) +
                                " levels need every one of their blocks"});
  }
  // The gap counts in both directions: an end at 20 and a start at 17 differ by 3, just as a start
  // at 23 would.
  const int end1 = levels[size_t(kPackBoundary[1] - 1)].minmove, start2 = levels[size_t(kPackBoundary[1])].minmove;
  if (std::abs(start2 - end1) > kPackStartGap)
    faults.push_back({-1, "pack 2 starts at minmove " + number(start2) + ", more than " + number(kPackStartGap) +
                              " move from pack 1's end at " + number(end1)});
  return faults;
}
