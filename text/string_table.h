// String-table files: lines of key "=" value, one file per language.
// Keys match without regard to ASCII letter case; the first definition wins.
#pragma once

#include <cstddef>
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
//
// Our tables are a few kilobytes of short lines; anything far larger is not a
// table of ours, and its texts would cost the labels that show them dearly. A
// table over kMaxTableBytes is refused whole and a line over kMaxLineBytes is
// left out (its key then shows as itself), each with a log line naming the
// table and the limit.
struct xnExtstrMini {
  static constexpr size_t kMaxTableBytes = 256 * 1024;
  static constexpr size_t kMaxLineBytes = 1024;

  std::unique_ptr<std::map<const char*, const char*, char_cmp>> entries;
  std::unique_ptr<char[]> text;  // the file's bytes followed by 10 zero bytes

  // Always returns a table; null data, a count below 1 or over kMaxTableBytes
  // gives an empty one. `name` names the table in the log.
  static xnExtstrMini* ImportFromMemory(const void* data, int count, const char* name = "a string table");
  // Reads `name` whole through `files`; null when it cannot be read or is over kMaxTableBytes.
  static xnExtstrMini* Import(const char* name);
  static xnExtstrMini* Import(const char* name, FileSource& files);
  // Releases the table; a null table is ignored.
  static void Free(xnExtstrMini* table);
  void Free() { Free(this); }

  // The value of `key`, or `key` itself when it is absent (or the table is null).
  static const char* GetString(const xnExtstrMini* table, const char* key);
  const char* GetString(const char* key) const { return GetString(this, key); }
};
