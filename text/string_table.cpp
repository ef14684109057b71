#include "text/string_table.h"

#include <cstring>
#include <string>

#include "text/file_source.h"
#include "text/log.h"

static constexpr int kPadding = 10;  // zero bytes behind the text: the last line ends even without a line feed

static unsigned char folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Written out instead of strcasecmp so a C locale with other case rules cannot change key identity.
bool char_cmp::operator()(const char* a, const char* b) const {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
  while (*x && folded(*x) == folded(*y)) ++x, ++y;
  return folded(*x) < folded(*y);
}

StringData::StringData(char* line) {
  if (!line) return;
  char* equals = std::strchr(line, '=');
  if (!equals) return;
  *equals = '\0';
  name = line;
  value = equals + 1;
  if (*value == '"') ++value;
  const size_t length = std::strlen(value);
  if (length > 0 && value[length - 1] == '"') value[length - 1] = '\0';
}

// Replaces each "/n" or "\n" pair with one line feed, in place; returns the new length.
static size_t replaceEscapes(char* line, size_t length) {
  size_t out = 0;
  for (size_t in = 0; in < length; ++in) {
    const bool escape = (line[in] == '/' || line[in] == '\\') && in + 1 < length && line[in + 1] == 'n';
    line[out++] = escape ? '\n' : line[in];
    if (escape) ++in;
  }
  line[out] = '\0';
  return out;
}

static void addLine(xnExtstrMini& table, char* line, size_t length) {
  length = replaceEscapes(line, length);
  if (line[0] == ';' || length < 3) return;
  const StringData pair(line);
  if (!pair.name) return;
  table.entries->emplace(pair.name, pair.value);  // keeps the first of equal keys
}

// Lines end at a line feed. A zero byte ends the text of its line (keys and
// values are C strings), but the lines after it are still read.
static void parse(xnExtstrMini& table, char* text, size_t size, const char* name) {
  size_t start = 0;
  for (int number = 1; start < size; ++number) {
    size_t end = start;
    while (end < size && text[end] != '\n') ++end;
    text[end < size ? end : size - 1] = '\0';
    const size_t length = std::strlen(text + start);
    if (length > xnExtstrMini::kMaxLineBytes)
      logLine("text", std::string(name) + ": line " + std::to_string(number) + " is longer than " +
                          std::to_string(xnExtstrMini::kMaxLineBytes) + " bytes; it is left out");
    else
      addLine(table, text + start, length);
    start = end + 1;
  }
}

static std::string tooLarge(const char* name, size_t size) {
  return std::string(name) + ": a string table is at most " + std::to_string(xnExtstrMini::kMaxTableBytes) +
         " bytes, this one has " + std::to_string(size) + "; it is not read";
}

xnExtstrMini* xnExtstrMini::ImportFromMemory(const void* data, int count, const char* name) {
  if (!data || count < 0) count = 0;
  if (size_t(count) > kMaxTableBytes) {
    logLine("text", tooLarge(name, size_t(count)));
    count = 0;
  }
  const size_t size = size_t(count) + kPadding;
  auto* table = new xnExtstrMini;
  table->entries = std::make_unique<std::map<const char*, const char*, char_cmp>>();
  table->text = std::make_unique<char[]>(size);  // value-initialised: all zero
  if (count > 0) std::memcpy(table->text.get(), data, size_t(count));
  parse(*table, table->text.get(), size, name);
  return table;
}

xnExtstrMini* xnExtstrMini::Import(const char* name) { return Import(name, defaultFileSource()); }

xnExtstrMini* xnExtstrMini::Import(const char* name, FileSource& files) {
  if (!name) return nullptr;
  const std::optional<std::string> bytes = files.read(name);
  if (!bytes) return nullptr;
  if (bytes->size() > kMaxTableBytes) {
    logLine("text", tooLarge(name, bytes->size()));
    return nullptr;
  }
  return ImportFromMemory(bytes->data(), int(bytes->size()), name);
}

void xnExtstrMini::Free(xnExtstrMini* table) { delete table; }

const char* xnExtstrMini::GetString(const xnExtstrMini* table, const char* key) {
  if (!table || !key || !table->entries) return key;
  const auto found = table->entries->find(key);
  return found == table->entries->end() ? key : found->second;
}
