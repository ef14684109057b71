// The names under which the store keeps the progress the start-up read wants,
// numbered as slots, and the way back from a stored name to its slot. The
// read passes over every row once and keeps the rows whose names are such
// keys: reading a name back is far cheaper than building 48,768 names and
// looking every row up among them.
#pragma once

#include <string>
#include <string_view>

#include "core/puzzle_base.h"

// Level n (1-based) has its stars at slot 2(n - 1) and its complete flag at
// 2(n - 1) + 1; pack p then has hints_count at 2 kLevelCount + 2(p - 1) and
// play_time right after.
constexpr int kProgressKeyCount = 2 * kLevelCount + 2 * kPackCount;

std::string progressKeyName(int slot);  // "Level_7_stars", "play_time2"; empty outside the slots
// The slot whose name is exactly `name`, byte for byte, or -1.
int progressKeySlot(std::string_view name);

// The player's settings, under their stored names and with their defaults:
// the sound switch ("sound", on unless stored off) and whether the player has
// rated the game ("rate", no unless stored; the game only reads it).
bool soundSetting();
void saveSoundSetting(bool on);
bool ratedSetting();
