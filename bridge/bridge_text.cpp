#include "bridge/bridge_text.h"

#include <cstring>

#include "text/utf8.h"

void copyFitting(char* field, size_t size, const char* text) {
  if (!field || size == 0) return;
  const size_t length = utf8FitLength(text, size - 1);
  if (length) std::memcpy(field, text, length);
  field[length] = '\0';
}

static void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

static size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

static constexpr char32_t kReplacement = 0xFFFD;

std::string utf8FromUtf16(const char16_t* text, size_t length, size_t maxBytes) {
  std::string out;
  for (size_t i = 0; text && i < length; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0) {
      c = kReplacement;
    }
    if (out.size() + utf8Length(c) > maxBytes) break;
    appendUtf8(out, c);
  }
  return out;
}

// Decodes one character at `p` (strictly: no overlong forms, no surrogates,
// nothing past U+10FFFF); returns its length in bytes, 0 when malformed.
static size_t decodeUtf8(const unsigned char* p, char32_t& c) {
  size_t length;
  char32_t min;
  if (p[0] < 0x80) return c = p[0], 1;
  if ((p[0] & 0xE0) == 0xC0) length = 2, min = 0x80, c = p[0] & 0x1F;
  else if ((p[0] & 0xF0) == 0xE0) length = 3, min = 0x800, c = p[0] & 0x0F;
  else if ((p[0] & 0xF8) == 0xF0) length = 4, min = 0x10000, c = p[0] & 0x07;
  else return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!isUtf8Continuation(p[i])) return 0;  // also stops at the terminator
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

std::u16string utf16FromUtf8(const char* text) {
  std::u16string out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*p) {
    char32_t c;
    const size_t length = decodeUtf8(p, c);
    if (length == 0) {
      out += char16_t(kReplacement);
      ++p;
      continue;
    }
    p += length;
    if (c < 0x10000) {
      out += char16_t(c);
    } else {
      out += char16_t(0xD800 + ((c - 0x10000) >> 10));
      out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}
