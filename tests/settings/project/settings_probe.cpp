/*
 * Prints two configured strings as lowercase hex, one per line, without their terminators.
 */
#include <cstdio>

#include "probe_settings.h"

template <size_t N>
void printHex(const char (&text)[N]) {
  for (size_t i = 0; i + 1 < N; ++i) std::printf("%02x", static_cast<unsigned char>(text[i]));
  std::printf("\n");
}

int main() {
  printHex(kArchivePassword);
  printHex(kDbPassphrase);
}
