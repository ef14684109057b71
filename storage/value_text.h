// How typed values are kept as text in the store. Reading an empty text
// (also what a missing key reads as) gives the caller's default.
#pragma once

#include <cstdint>
#include <string>

std::string textOfInt(int value);        // '-5', '0', '42'
std::string textOfDouble(double value);  // %g with 6 significant digits: '0.5', '1.23457e+06'

int intFromText(const std::string& text, int defaultValue);  // strtol, base 0, cut to 32 bits
bool boolFromText(const std::string& text, bool defaultValue);  // true only for exactly '1'
double doubleFromText(const std::string& text, double defaultValue);  // strtod

// The store keeps ints: a 64-bit value keeps its low 32 bits there.
int low32(int64_t value);
