#include "text/utf8.h"

#include <cstring>

size_t utf8FitLength(const char* text, size_t maxBytes) {
  if (!text) return 0;
  const size_t length = strnlen(text, maxBytes + 1);
  if (length <= maxBytes) return length;
  size_t cut = maxBytes;
  // text[cut] is the first byte left out; a cut before a continuation byte splits a character.
  while (cut > 0 && isUtf8Continuation(static_cast<unsigned char>(text[cut]))) --cut;
  return cut;
}
