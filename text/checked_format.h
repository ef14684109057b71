// printf formats that come from data (string tables) are checked against the
// arguments before they reach printf: a translation with a wrong, extra or
// missing conversion gives the fallback text instead of undefined behaviour.
//
// Accepted conversions: flags "-+ #0", a decimal width and precision of at
// most 1023 (the output limit), and
//   d i o u x X c  (no length modifier, or hh / h)  -> Int
//   s              (no length modifier)             -> String
//   f F e E g G a A (no length modifier, or l)      -> Double
// "%%" is a literal percent sign. Rejected, so the format never matches:
// wider widths and precisions, "*" widths and precisions, positional "%1$d",
// %n, %p, other length modifiers, unknown conversions and a lone "%" at the end.
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>

enum class FormatArg { Int, String, Double };

// True when the printf conversions of `format` are exactly `expected`, in order.
bool formatMatches(const char* format, std::initializer_list<FormatArg> expected);

namespace checked_format_detail {

// Formats with vsnprintf when the conversions match `types`; otherwise the fallback.
std::string formatVerified(std::initializer_list<FormatArg> types, const char* fallback, const char* format, ...);

template <class T>
constexpr FormatArg argType() {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, int>) return FormatArg::Int;
  else if constexpr (std::is_same_v<U, double> || std::is_same_v<U, float>) return FormatArg::Double;
  else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> || std::is_same_v<U, std::string>)
    return FormatArg::String;
  else static_assert(sizeof(T) == 0, "formatChecked takes int, double, const char* and std::string arguments");
}

inline int varArg(int value) { return value; }
inline double varArg(double value) { return value; }
inline const char* varArg(const char* text) { return text ? text : ""; }
inline const char* varArg(const std::string& text) { return text.c_str(); }

}  // namespace checked_format_detail

// The formatted text when the conversions of `format` match the arguments'
// types (int -> Int, const char* / std::string -> String, double -> Double);
// otherwise `fallback` (a null fallback gives ""). Output is bounded
// (1023 characters, as the game's buffers); a null string argument prints as "".
template <class... Args>
std::string formatChecked(const char* format, const char* fallback, const Args&... args) {
  using namespace checked_format_detail;
  return formatVerified({argType<Args>()...}, fallback, format, varArg(args)...);
}
