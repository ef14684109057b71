/*
 * Decodes and encodes single UTF-8 characters and finds where text can be cut. Decoding reports a
 * bad sequence as one byte long, so a caller stepping by the length always moves on.
 */
#include "text/utf8.h"

#include <cstring>

Utf8Char utf8CharAt(std::string_view s, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(s[at]);
  size_t length;
  char32_t code, min;
  if (lead < 0x80) return {lead, 1};
  // `min` is the smallest code that needs this length; C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  if ((lead & 0xE0) == 0xC0) length = 2, min = 0x80, code = lead & 0x1F;
  else if ((lead & 0xF0) == 0xE0) length = 3, min = 0x800, code = lead & 0x0F;
  else if ((lead & 0xF8) == 0xF0) length = 4, min = 0x10000, code = lead & 0x07;
  else return {kReplacementChar, 1};
  // Subtracting from the size, with `at` inside the text, cannot overflow as at + length could.
  if (length > s.size() - at) return {kReplacementChar, 1};
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(s[at + i]);
    if (!isUtf8Continuation(next)) return {kReplacementChar, 1};
    code = (code << 6) | (next & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {kReplacementChar, 1};
  return {code, length};
}

size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void appendUtf8(std::string& out, char32_t c) {
  const size_t length = utf8Length(c);
  if (length == 1) {
    out += char(c);
    return;
  }
  constexpr unsigned char kLeads[] = {0, 0, 0xC0, 0xE0, 0xF0};
  // The lead byte takes the top bits and each later byte six more: U+20AC becomes E2 82 AC.
  out += char(kLeads[length] | (c >> (6 * (length - 1))));
  for (size_t i = length - 1; i > 0; --i) out += char(0x80 | ((c >> (6 * (i - 1))) & 0x3F));
}

size_t utf8FitLength(const char* text, size_t maxBytes) {
  if (!text) return 0;
  // One byte beyond the budget is enough to tell whether the text must be cut.
  const size_t length = strnlen(text, maxBytes + 1);
  if (length <= maxBytes) return length;
  // For 61 C3 A9 and a budget of 2, text[2] continues a character, so the cut moves back to 1.
  size_t cut = maxBytes;
  // text[cut] is the first byte left out; a cut before a continuation byte splits a character.
  while (cut > 0 && isUtf8Continuation(static_cast<unsigned char>(text[cut]))) --cut;
  return cut;
}
