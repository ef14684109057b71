#include "storage/file_format.h"

#include <sqlcipher/sqlite3.h>

#include <string>

static constexpr int kWrittenFormat = 3;

int cipherMajorVersion(std::string_view version) {
  int major = 0;
  size_t digits = 0;
  for (; digits < version.size() && version[digits] >= '0' && version[digits] <= '9'; ++digits) {
    if (major > 1000) return 0;  // no such version; keeps the sum in range
    major = major * 10 + (version[digits] - '0');
  }
  return digits == 0 ? 0 : major;
}

static std::string cipherVersion(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  std::string version;
  if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(statement, 0)) version = reinterpret_cast<const char*>(text);
  }
  sqlite3_finalize(statement);
  return version;
}

FormatPin pinFileFormat(sqlite3* db) {
  const int major = cipherMajorVersion(cipherVersion(db));
  // Before version 3 the defaults were another format, which nothing can select.
  if (major < kWrittenFormat) return FormatPin::Failed;
  if (major == kWrittenFormat) return FormatPin::Unneeded;
  // Page size, key derivation and HMAC all as SQLCipher 3 set them by default.
  const std::string pin = "PRAGMA cipher_compatibility = " + std::to_string(kWrittenFormat);
  return sqlite3_exec(db, pin.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? FormatPin::Pinned
                                                                                : FormatPin::Failed;
}
