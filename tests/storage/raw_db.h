// A second, plain connection to a store file, keyed like the store or with any
// other pass phrase: lets a test look under the store's API and plant rows.
#pragma once

#include <sqlcipher/sqlite3.h>

#include <optional>
#include <string>

#include "db_passphrase.h"

class RawDb {
 public:
  explicit RawDb(const std::string& path, const std::string& passphrase = kDbPassphrase) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return;
    sqlite3_key(db_, passphrase.data(), int(passphrase.size()));
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  bool exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

  // The first column of the first row; nullopt when the statement fails or has
  // no row. `parameter`, if given, is bound to the statement's one '?'.
  std::optional<std::string> text(const std::string& sql, const std::optional<std::string>& parameter = std::nullopt) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return result;
    if (parameter) sqlite3_bind_text(statement, 1, parameter->c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      result = std::string(value ? value : "", size_t(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    return result;
  }

  // The stored text of a valDB key.
  std::optional<std::string> value(const std::string& key) {
    return text("select val from valDB where val_name = ?", key);
  }

  // Plants a row the store would never write itself.
  bool putBlob(const std::string& key, const std::string& bytes) {
    return put("insert or replace into blobDB(key, value) values(?, ?)", key, bytes, true);
  }
  bool putText(const std::string& key, const std::string& value) {
    return put("insert or replace into valDB(val_name, val) values(?, ?)", key, value, false);
  }

 private:
  bool put(const char* sql, const std::string& key, const std::string& value, bool asBlob) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (asBlob)
      sqlite3_bind_blob(statement, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_text(statement, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
  }

  sqlite3* db_ = nullptr;
};
