// The names under which the store keeps the player's values: each level's
// and each pack's, and the few of the whole game. The progress the start-up
// read wants is also numbered as slots, with the way back from a stored name
// to its slot: the read passes over every row once and keeps the rows whose
// names are such keys, which is far cheaper than building 48,768 names and
// looking every row up among them.
#pragma once

#include <string>
#include <string_view>

#include "core/puzzle_base.h"

// A level's keys by its 0-based index, a pack's by its 0-based number; the
// names count from 1 ("Level_1_stars" is level 0's, "hints_count1" pack 0's).
std::string levelStarsKey(int level);
std::string levelCompleteKey(int level);
std::string levelMinMoveKey(int level);
std::string levelTimeKey(int level);
std::string packHintsKey(int pack);
std::string packPlayTimeKey(int pack);

// The keys that belong to no level or pack.
inline constexpr const char* kCurrentLevelKey = "currentLevel";  // the level Play opens
inline constexpr const char* kHintTotalKey = "hint";             // hints left to spend
inline constexpr const char* kSoundKey = "sound";                // whether sound plays
inline constexpr const char* kRatedKey = "rate";                 // the player has rated the game

// Level i has its stars at slot 2i and its complete flag at 2i + 1; pack p
// then has its hints at 2 kLevelCount + 2p and its play time right after.
constexpr int starsSlot(int level) { return 2 * level; }
constexpr int completeSlot(int level) { return 2 * level + 1; }
constexpr int hintsSlot(int pack) { return 2 * kLevelCount + 2 * pack; }
constexpr int playTimeSlot(int pack) { return hintsSlot(pack) + 1; }
constexpr int kProgressKeyCount = hintsSlot(kPackCount);

std::string progressKeyName(int slot);  // "Level_7_stars", "play_time2"; empty outside the slots
// The slot whose name is exactly `name`, byte for byte, or -1.
int progressKeySlot(std::string_view name);

// The player's settings, under their stored names and with their defaults:
// the sound switch ("sound", on unless stored off) and whether the player has
// rated the game ("rate", no unless stored; the game only reads it).
bool soundSetting();
void saveSoundSetting(bool on);
bool ratedSetting();
