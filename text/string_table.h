// String-table files: lines of key "=" value, one file per language.
// Keys match without regard to ASCII letter case; the first definition wins.
#pragma once

#include <map>
#include <memory>

class FileSource;

// Orders keys by a case-insensitive comparison (ASCII letters folded).
struct char_cmp {
  bool operator()(const char* a, const char* b) const;
};

// One line split at its first "=": both fields point into the line, which
// gets a terminating zero at the "=" (and in place of a closing quote).
struct StringData {
  char* name = nullptr;   // the key; null when the line has no "="
  char* value = nullptr;  // the value, behind an opening quote; null when the line has no "="

  explicit StringData(char* line);
};

// One loaded table. Keys and values point into `text`, so no text is copied
// and every pointer handed out lives until Free.
struct xnExtstrMini {
  std::unique_ptr<std::map<const char*, const char*, char_cmp>> entries;
  std::unique_ptr<char[]> text;  // the file's bytes followed by 10 zero bytes

  // Always returns a table; null data or a count below 1 gives an empty one.
  static xnExtstrMini* ImportFromMemory(const void* data, int count);
  // Reads `name` whole through `files`; null when it cannot be read.
  static xnExtstrMini* Import(const char* name);
  static xnExtstrMini* Import(const char* name, FileSource& files);
  // Releases the table; a null table is ignored.
  static void Free(xnExtstrMini* table);
  void Free() { Free(this); }

  // The value of `key`, or `key` itself when it is absent (or the table is null).
  static const char* GetString(const xnExtstrMini* table, const char* key);
  const char* GetString(const char* key) const { return GetString(this, key); }
};
