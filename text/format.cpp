/*
 * Turns numbers and durations into text, the first through the checked formatter with the format
 * as its own fallback.
 */
#include "text/format.h"

#include <cstdio>

#include "text/checked_format.h"

std::string int2str(int number, const char* format) {
  if (!format) format = "%d";
  return formatChecked(format, format, number);
}

std::string GetClockStr(int64_t seconds) {
  const int64_t t = seconds > 0 ? seconds : 0;
  const long long s = t % 60, minutes = t / 60;
  char buffer[64];
  // 3659 seconds still gives "60:59"; 3660 gives "01:01:00".
  if (t < 61 * 60)
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, s);
  else
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", minutes / 60, minutes % 60, s);
  return buffer;
}
