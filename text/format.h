// Number texts, numbered keys and clock texts.
#pragma once

#include <cstdint>
#include <string>

// Formats `number` with a printf format holding exactly one integer conversion
// ("Level_%d_stars", "product_%02d_name"); a null format means "%d". A format
// with no or another conversion never reaches printf: its text comes back
// unchanged (cut to 1023 bytes), so a broken numbered key still shows itself.
std::string int2str(int number, const char* format = nullptr);

// A duration in whole seconds as "mm:ss", or as "hh:mm:ss" from 61 minutes on.
// Every time the game keeps is whole seconds, so the text is exact however
// long it is. Negative durations read as 0.
std::string GetClockStr(int64_t seconds);
