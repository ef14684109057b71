// Any bytes must parse into a table whose keys and values all lie inside its
// buffer, and every key must find a value again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "support/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  xnExtstrMini* table = xnExtstrMini::ImportFromMemory(data, int(size));
  const char* begin = table->text.get();
  const char* end = begin + size + 10;
  for (const auto& [key, value] : *table->entries) {
    if (key < begin || key >= end || value < begin || value >= end) std::abort();
    if (std::memchr(key, '\0', size_t(end - key)) == nullptr) std::abort();
    if (table->GetString(key) != value) std::abort();
  }
  xnExtstrMini::Free(table);
  return 0;
}
