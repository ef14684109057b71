/*
 * Builds the stored names of level and pack values and converts the progress names to and from
 * slot numbers. progressKeyName reaches a name through the same builders that the key functions
 * offer, and progressKeySlot parses one back with the same prefix and suffix constants, so the two
 * directions stay inverse. Best moves and best time have names but no slots. The settings
 * functions go straight to the shared store.
 */
#include "core/progress_keys.h"

#include "storage/sqlite_db.h"

// The parts of the numbered names, which progressKeySlot reads back.
static constexpr std::string_view kLevelPrefix = "Level_";
static constexpr std::string_view kStarsSuffix = "_stars", kCompleteSuffix = "_complete";
static constexpr std::string_view kHintsPrefix = "hints_count", kPlayTimePrefix = "play_time";

static std::string numbered(std::string_view prefix, int number, std::string_view suffix = {}) {
  return std::string(prefix) + std::to_string(number) + std::string(suffix);
}

std::string levelStarsKey(int level) { return numbered(kLevelPrefix, level + 1, kStarsSuffix); }
std::string levelCompleteKey(int level) { return numbered(kLevelPrefix, level + 1, kCompleteSuffix); }
std::string levelMinMoveKey(int level) { return numbered(kLevelPrefix, level + 1, "_min_move"); }
std::string levelTimeKey(int level) { return numbered(kLevelPrefix, level + 1, "_time"); }
std::string packHintsKey(int pack) { return numbered(kHintsPrefix, pack + 1); }
std::string packPlayTimeKey(int pack) { return numbered(kPlayTimePrefix, pack + 1); }

std::string progressKeyName(int slot) {
  if (slot < 0 || slot >= kProgressKeyCount) return {};
  // Even slots are stars and odd ones complete flags: slot 13 is level 13 / 2 = 6, odd, so
  // "Level_7_complete".
  if (slot < hintsSlot(0)) return slot % 2 ? levelCompleteKey(slot / 2) : levelStarsKey(slot / 2);
  // Past the levels the slots pair up per pack: 48771 is 3 beyond hintsSlot(0), so pack 1, and it
  // is not hintsSlot(1) = 48770, hence "play_time2".
  const int pack = (slot - hintsSlot(0)) / 2;
  return slot == hintsSlot(pack) ? packHintsKey(pack) : packPlayTimeKey(pack);
}

// Takes `prefix` off the front of `rest` when it is there.
static bool take(std::string_view& rest, std::string_view prefix) {
  if (!rest.starts_with(prefix)) return false;
  rest.remove_prefix(prefix.size());
  return true;
}

// A number from 1 to `max` off the front of `rest`, written as %d writes it
// (no sign, no leading zero), or 0 when there is none.
static int takeNumber(std::string_view& rest, int max) {
  if (rest.empty() || rest[0] < '1' || rest[0] > '9') return 0;
  int number = 0;
  size_t digits = 0;
  for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits) {
    number = number * 10 + (rest[digits] - '0');
    // Stopping as soon as max is passed keeps a long run of digits from overflowing the int.
    if (number > max) return 0;
  }
  rest.remove_prefix(digits);
  return number;
}

int progressKeySlot(std::string_view name) {
  std::string_view rest = name;
  if (take(rest, kLevelPrefix)) {
    const int n = takeNumber(rest, kLevelCount);
    if (n == 0) return -1;
    if (rest == kStarsSuffix) return starsSlot(n - 1);
    if (rest == kCompleteSuffix) return completeSlot(n - 1);
    return -1;
  }
  // A failed take leaves rest untouched, so the second prefix is tried on the whole name.
  const bool hints = take(rest, kHintsPrefix);
  if (!hints && !take(rest, kPlayTimePrefix)) return -1;
  const int p = takeNumber(rest, kPackCount);
  // Leftover text means another key: "hints_count1x" must not land in pack 0's slot.
  if (p == 0 || !rest.empty()) return -1;
  return hints ? hintsSlot(p - 1) : playTimeSlot(p - 1);
}

bool soundSetting() { return sqliteDB::Share()->getBoolForKey(kSoundKey, true); }
void saveSoundSetting(bool on) { sqliteDB::Share()->setBoolForKey(kSoundKey, on); }
bool ratedSetting() { return sqliteDB::Share()->getBoolForKey(kRatedKey, false); }
