// Any bytes must parse into a table whose keys and values all lie inside its
// buffer and whose every key finds its value again. Every value is then used
// as a format the way screens use table texts: through the checked formatter.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "text/checked_format.h"
#include "text/format.h"
#include "text/log.h"
#include "text/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  setLogSink([](const char*, const std::string&) {});  // long lines and tables are logged, not faults
  xnExtstrMini* table = xnExtstrMini::ImportFromMemory(data, int(size));
  const char* begin = table->text.get();
  const char* end = begin + size + 10;
  for (const auto& [key, value] : *table->entries) {
    if (key < begin || key >= end || value < begin || value >= end) std::abort();
    if (std::memchr(key, '\0', size_t(end - key)) == nullptr) std::abort();
    if (table->GetString(key) != value) std::abort();
    if (formatChecked(value, key, "moves", 12, 3, "01:15").size() > 1023) std::abort();
    if (int2str(7, value).size() > 1023) std::abort();
  }
  xnExtstrMini::Free(table);
  return 0;
}
