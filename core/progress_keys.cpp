#include "core/progress_keys.h"

#include "storage/sqlite_db.h"
#include "text/format.h"

static constexpr int kFirstPackSlot = 2 * kLevelCount;

std::string progressKeyName(int slot) {
  if (slot < 0 || slot >= kProgressKeyCount) return {};
  if (slot < kFirstPackSlot) return int2str(slot / 2 + 1, slot % 2 ? "Level_%d_complete" : "Level_%d_stars");
  const int packSlot = slot - kFirstPackSlot;
  return int2str(packSlot / 2 + 1, packSlot % 2 ? "play_time%d" : "hints_count%d");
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
    if (number > max) return 0;
  }
  rest.remove_prefix(digits);
  return number;
}

int progressKeySlot(std::string_view name) {
  std::string_view rest = name;
  if (take(rest, "Level_")) {
    const int n = takeNumber(rest, kLevelCount);
    if (n == 0) return -1;
    if (rest == "_stars") return 2 * (n - 1);
    if (rest == "_complete") return 2 * (n - 1) + 1;
    return -1;
  }
  const bool hints = take(rest, "hints_count");
  if (!hints && !take(rest, "play_time")) return -1;
  const int p = takeNumber(rest, kPackCount);
  if (p == 0 || !rest.empty()) return -1;
  return kFirstPackSlot + 2 * (p - 1) + (hints ? 0 : 1);
}

bool soundSetting() { return sqliteDB::Share()->getBoolForKey("sound", true); }
void saveSoundSetting(bool on) { sqliteDB::Share()->setBoolForKey("sound", on); }
bool ratedSetting() { return sqliteDB::Share()->getBoolForKey("rate", false); }
