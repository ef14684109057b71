#include "text/checked_format.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "text/utf8.h"

namespace {

constexpr size_t kMaxOutput = 1023;

// Cuts `text` to kMaxOutput bytes without leaving half a UTF-8 character at the end.
std::string bounded(const char* text) {
  if (!text) return {};
  return std::string(text, utf8FitLength(text, kMaxOutput));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal width or precision and moves `p` behind it; false when it
// is above kMaxOutput. printf would pad to a larger one in full, however
// little of it the buffer keeps: "%2147483647d" costs seconds.
bool readBound(const char*& p) {
  size_t value = 0;
  for (; isDigit(*p); ++p) {
    value = value * 10 + size_t(*p - '0');
    if (value > kMaxOutput) return false;
  }
  return true;
}

enum class Conversion { Literal, Int, String, Double, Rejected };

// Reads one conversion after its "%" and moves `p` behind it.
Conversion readConversion(const char*& p) {
  if (*p == '%') {
    ++p;
    return Conversion::Literal;
  }
  while (*p && std::strchr("-+ #0", *p)) ++p;
  if (!readBound(p)) return Conversion::Rejected;
  if (*p == '.') {
    ++p;
    if (!readBound(p)) return Conversion::Rejected;
  }
  // "*" and "$" fall through to the conversion letter test and are rejected there.
  enum { None, Short, Long, Other } length = None;
  if (*p == 'h') {
    ++p;
    if (*p == 'h') ++p;
    length = Short;
  } else if (*p == 'l') {
    ++p;
    length = *p == 'l' ? Other : Long;
    if (*p == 'l') ++p;
  } else if (*p && std::strchr("Ljzqt", *p)) {
    ++p;
    length = Other;
  }
  const char c = *p;
  if (!c) return Conversion::Rejected;
  ++p;
  if (std::strchr("diouxXc", c) && (length == None || length == Short)) return Conversion::Int;
  if (c == 's' && length == None) return Conversion::String;
  if (std::strchr("fFeEgGaA", c) && (length == None || length == Long)) return Conversion::Double;
  return Conversion::Rejected;
}

Conversion conversionOf(FormatArg arg) {
  switch (arg) {
    case FormatArg::Int: return Conversion::Int;
    case FormatArg::String: return Conversion::String;
    case FormatArg::Double: return Conversion::Double;
  }
  return Conversion::Rejected;
}

}  // namespace

bool formatMatches(const char* format, std::initializer_list<FormatArg> expected) {
  if (!format) return false;
  const FormatArg* next = expected.begin();
  for (const char* p = format; *p;) {
    if (*p++ != '%') continue;
    const Conversion conversion = readConversion(p);
    if (conversion == Conversion::Literal) continue;
    if (next == expected.end() || conversion != conversionOf(*next)) return false;
    ++next;
  }
  return next == expected.end();
}

namespace checked_format_detail {

std::string formatVerified(std::initializer_list<FormatArg> types, const char* fallback, const char* format, ...) {
  if (!formatMatches(format, types)) return bounded(fallback);
  // One byte more than the result may hold, so bounded() sees where a cut falls.
  char buffer[kMaxOutput + 2] = {};
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) return bounded(fallback);
  return bounded(buffer);
}

}  // namespace checked_format_detail
