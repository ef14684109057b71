// Number texts, numbered keys and clock texts.
#pragma once

#include <string>

// Formats `number` with a printf format holding one integer conversion
// ("Level_%d_stars", "product_%02d_name"); a null format means "%d".
std::string int2str(int number, const char* format = nullptr);

// A duration in milliseconds as "mm:ss", "mm:ss.mmm", "hh:mm:ss" or "hh:mm:ss.mmm".
std::string GetClockStr(float milliseconds);
