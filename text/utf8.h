// Cutting UTF-8 text to a byte budget without splitting a character.
#pragma once

#include <cstddef>

// True for the bytes that continue a character (10xxxxxx).
constexpr bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a
// UTF-8 character boundary; 0 for a null text.
size_t utf8FitLength(const char* text, size_t maxBytes);
