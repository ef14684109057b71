// Stored names back to the slots of the start-up read: every key the saves
// write comes back to its own slot, and nothing else is taken for one.
#include <gtest/gtest.h>

#include <string>

#include "core/progress_keys.h"
#include "text/format.h"

// Sends each slot through both functions in turn, so two slots that shared a name would fail at
// one of them. The ASSERT stops at the first mismatch instead of reporting thousands.
TEST(ProgressKeys, EveryNameComesBackToItsSlot) {
  for (int slot = 0; slot < kProgressKeyCount; ++slot) {
    const std::string name = progressKeyName(slot);
    ASSERT_EQ(progressKeySlot(name), slot) << name;
  }
}

// Slots 0 and 1 are the two keys of level 1, and the pack keys start right after the last level's.
// A slot outside the range gives an empty name.
TEST(ProgressKeys, NamesAreTheSavedKeys) {
  EXPECT_EQ(progressKeyName(0), int2str(1, "Level_%d_stars"));
  EXPECT_EQ(progressKeyName(1), int2str(1, "Level_%d_complete"));
  EXPECT_EQ(progressKeyName(2 * kLevelCount - 1), int2str(kLevelCount, "Level_%d_complete"));
  EXPECT_EQ(progressKeyName(2 * kLevelCount), "hints_count1");
  EXPECT_EQ(progressKeyName(kProgressKeyCount - 1), "play_time3");
  EXPECT_EQ(progressKeyName(-1), "");
  EXPECT_EQ(progressKeyName(kProgressKeyCount), "");
}

// Every key of a level and a pack by its 0-based index, named from 1, and
// the start-up read's slot of each that has one.
TEST(ProgressKeys, EachLevelAndPackKeyCountsFromOne) {
  struct Case {
    std::string name, expected;
    int slot;  // -1: not read at start-up
  };
  const Case cases[] = {
      {levelStarsKey(0), "Level_1_stars", starsSlot(0)},
      {levelCompleteKey(0), "Level_1_complete", completeSlot(0)},
      {levelMinMoveKey(6), "Level_7_min_move", -1},
      {levelTimeKey(kLevelCount - 1), "Level_24384_time", -1},
      {levelStarsKey(kLevelCount - 1), "Level_24384_stars", starsSlot(kLevelCount - 1)},
      {packHintsKey(0), "hints_count1", hintsSlot(0)},
      {packPlayTimeKey(kPackCount - 1), "play_time3", playTimeSlot(kPackCount - 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.name, c.expected);
    EXPECT_EQ(progressKeySlot(c.name), c.slot) << c.name;
  }
  EXPECT_EQ(starsSlot(0), 0);
  EXPECT_EQ(playTimeSlot(kPackCount - 1), kProgressKeyCount - 1);  // the last slot
}

TEST(ProgressKeys, OtherNamesHaveNoSlot) {
  // The explicit length 14 keeps the NUL after the 13 visible characters; without it the string
  // would be the valid key.
  const std::string withNul("Level_1_stars\0", 14);
  // The min_move and time keys are real saved keys, but they have no slot because start-up does
  // not read them.
  for (const std::string& name :
       {std::string(), std::string("Level_"), std::string("Level__stars"), std::string("Level_0_stars"),
        std::string("Level_01_stars"), std::string("Level_+1_stars"), std::string("Level_-1_stars"),
        std::string("Level_24385_stars"), std::string("Level_99999999999999_stars"), std::string("Level_1_star"),
        std::string("Level_1_stars "), std::string("level_1_stars"), std::string("Level_1_min_move"),
        std::string("Level_1_time"), std::string("Level_1"), withNul, std::string("hints_count"),
        std::string("hints_count0"), std::string("hints_count4"), std::string("hints_count11"),
        std::string("play_time01"), std::string("play_time1x"), std::string("hint"), std::string("currentLevel")})
    EXPECT_EQ(progressKeySlot(name), -1) << name;
}
