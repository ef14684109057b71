// UTF-8: reading one character, writing one, and cutting text to a byte
// budget without splitting a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True for the bytes that continue a character (10xxxxxx).
constexpr bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

inline constexpr char32_t kReplacementChar = 0xFFFD;

struct Utf8Char {
  char32_t code;
  size_t length;  // in bytes, at least 1
};

// The character whose sequence starts at s[at], for at < s.size(). Read
// strictly: a stray byte, a sequence cut short, an overlong form, a surrogate
// or a code past U+10FFFF gives kReplacementChar for that one byte.
Utf8Char utf8CharAt(std::string_view s, size_t at);

// The bytes of `c` (below U+110000) in UTF-8, and how many there are.
size_t utf8Length(char32_t c);
void appendUtf8(std::string& out, char32_t c);

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a
// UTF-8 character boundary; 0 for a null text.
size_t utf8FitLength(const char* text, size_t maxBytes);
