// Texts crossing the Java boundary: Java hands out UTF-16, the game works in
// UTF-8, and every text lands in a fixed field. Converting ourselves avoids
// the JVM's modified UTF-8 (zero bytes as two bytes, characters outside the
// basic plane as two three-byte halves), which is neither valid UTF-8 for the
// labels nor safe to cut.
#pragma once

#include <cstddef>
#include <string>

// Copies `text` (null reads as "") into `field` of `size` bytes, cut to fit at
// a character boundary and always terminated. A size of 0 writes nothing.
void copyFitting(char* field, size_t size, const char* text);

// UTF-16 to UTF-8, at most `maxBytes` bytes and never half a character.
// Unpaired surrogates and U+0000 (which a C text cannot hold) become U+FFFD.
std::string utf8FromUtf16(const char16_t* text, size_t length, size_t maxBytes);

// UTF-8 to UTF-16; malformed bytes become U+FFFD. Null reads as "".
std::u16string utf16FromUtf8(const char* text);
