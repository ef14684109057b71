#include "text/format.h"

#include <cmath>
#include <cstdio>

#include "text/checked_format.h"

std::string int2str(int number, const char* format) {
  if (!format) format = "%d";
  return formatChecked(format, format, number);
}

std::string GetClockStr(float milliseconds) {
  // Converting a float outside long long's range is undefined, so clamp first.
  constexpr double kMax = 9.0e18;
  const double truncated = std::trunc(double(milliseconds));
  const long long t = !(truncated > 0) ? 0 : truncated > kMax ? (long long)kMax : (long long)truncated;
  const int ms = int(t % 1000);
  const long long s = t / 1000 % 60;
  char buffer[64];
  if (t <= 3659999) {
    const long long minutes = t / 60000;
    if (ms < 1) std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, s);
    else std::snprintf(buffer, sizeof buffer, "%02lld:%02lld.%03d", minutes, s, ms);
  } else {
    const long long hours = t / 3600000, minutes = t / 60000 % 60;
    if (ms < 1) std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, s);
    else std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld.%03d", hours, minutes, s, ms);
  }
  return buffer;
}
