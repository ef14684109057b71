// Number texts, numbered keys and clock texts.
#pragma once

#include <string>

// Formats `number` with a printf format holding exactly one integer conversion
// ("Level_%d_stars", "product_%02d_name"); a null format means "%d". A format
// with no or another conversion never reaches printf: its text comes back
// unchanged (cut to 1023 bytes), so a broken numbered key still shows itself.
std::string int2str(int number, const char* format = nullptr);

// A duration in milliseconds, truncated toward zero, as "mm:ss", "mm:ss.mmm",
// "hh:mm:ss" or "hh:mm:ss.mmm"; the hour forms start at 61 minutes.
// Negative and NaN durations read as 0; durations past 9e18 ms are capped there.
std::string GetClockStr(float milliseconds);
