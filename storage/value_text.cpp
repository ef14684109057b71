#include "storage/value_text.h"

#include <cstdlib>
#include <locale>
#include <sstream>

std::string textOfInt(int value) { return std::to_string(value); }

std::string textOfDouble(double value) {
  // The classic locale keeps the decimal point a '.', whatever the global locale says.
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << value;
  return text.str();
}

int intFromText(const std::string& text, int defaultValue) {
  if (text.empty()) return defaultValue;
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 0));  // base 0: '0x1f' and '010' as C reads them
}

bool boolFromText(const std::string& text, bool defaultValue) {
  if (text.empty()) return defaultValue;
  return text == "1";
}

int low32(int64_t value) { return static_cast<int>(static_cast<uint32_t>(value)); }

double doubleFromText(const std::string& text, double defaultValue) {
  if (text.empty()) return defaultValue;
  return std::strtod(text.c_str(), nullptr);
}
