/*
 * Copies text into fixed, zero-terminated fields and converts between UTF-8 and UTF-16 one code
 * point at a time.
 */
#include "bridge/bridge_text.h"

#include <cstring>

#include "text/utf8.h"

void copyFitting(char* field, size_t size, const char* text) {
  if (!field || size == 0) return;
  const size_t length = utf8FitLength(text, size - 1);
  if (length) std::memcpy(field, text, length);
  field[length] = '\0';
}

std::string utf8FromUtf16(const char16_t* text, size_t length, size_t maxBytes) {
  std::string out;
  for (size_t i = 0; text && i < length; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The increment consumes the second half too: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0) {
      // An unpaired half has no code point of its own, and a zero would end the text early for
      // C-string readers.
      c = kReplacementChar;
    }
    if (out.size() + utf8Length(c) > maxBytes) break;
    appendUtf8(out, c);
  }
  return out;
}

std::u16string utf16FromUtf8(const char* text) {
  std::u16string out;
  const std::string_view bytes = text ? text : "";
  for (size_t at = 0; at < bytes.size();) {
    const Utf8Char c = utf8CharAt(bytes, at);
    at += c.length;
    if (c.code < 0x10000) {
      out += char16_t(c.code);
    } else {
      // The reverse split: 0x1F600 leaves 0xF600, giving D83D and DE00.
      out += char16_t(0xD800 + ((c.code - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((c.code - 0x10000) & 0x3FF));
    }
  }
  return out;
}
