#include "storage/sqlite_db.h"

#include <sqlcipher/sqlite3.h>

#include "db_passphrase.h"
#include "storage/blob_codec.h"
#include "storage/file_format.h"
#include "storage/value_text.h"

static sqliteDB* gShared = nullptr;

static std::string& writableFolder() {
  static std::string folder;
  return folder;
}

std::string sqliteDB::sharedPath() {
  std::string path = writableFolder();
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "UserData.db";
}

sqliteDB* sqliteDB::Share() {
  if (!gShared) gShared = new sqliteDB(sharedPath().c_str());
  return gShared;
}

void sqliteDB::Closer::operator()(sqliteDB* db) const { delete db; }

sqliteDB::Owned sqliteDB::Open(const std::string& path) { return Owned(new sqliteDB(path.c_str())); }

void sqliteDB::Adopt(Owned store) {
  if (!gShared) gShared = store.release();
}

bool sqliteDB::Create(const char* path) {
  if (!gShared) gShared = new sqliteDB(path);
  return true;
}

void sqliteDB::Destroy() {
  delete gShared;
  gShared = nullptr;
}

void sqliteDB::setWritableFolder(const std::string& folder) { writableFolder() = folder; }

sqliteDB::sqliteDB(const char* path) {
  // No path is no file: an empty one would make SQLite open a private temporary database.
  if (!path || !*path) return;
  // sqlite3_open hands back a handle even when it fails; it must still be closed.
  if (sqlite3_open(path, &db_) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_key(db_, kDbPassphrase, int(sizeof kDbPassphrase - 1));
  // Whatever SQLCipher is linked, the file keeps the one format it has always had.
  pinFileFormat(db_);
  if (!tableExists("valDB")) execute("create table valDB (val_name text primary key not null, val text not null)");
  // Under a wrong pass phrase or codec every statement fails from here on,
  // so reads give defaults and no write reaches the file.
  ready_ = true;
}

sqliteDB::~sqliteDB() {
  sqlite3_finalize(select_);
  sqlite3_finalize(replace_);
  sqlite3_close(db_);
}

bool sqliteDB::execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool sqliteDB::tableExists(const char* name) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "select count(type) from sqlite_master where type='table' and name=?", -1, &statement,
                         nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
  const bool present = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
  sqlite3_finalize(statement);
  return present;
}

// The two statements every get and set runs are prepared once and kept;
// preparing dominated the cost of a read.
sqlite3_stmt* sqliteDB::cached(sqlite3_stmt*& slot, const char* sql) {
  if (!slot && sqlite3_prepare_v2(db_, sql, -1, &slot, nullptr) != SQLITE_OK) {
    sqlite3_finalize(slot);
    slot = nullptr;
  }
  return slot;
}

bool sqliteDB::readText(const char* key, std::string& out) {
  if (!ready_ || !key) return false;
  sqlite3_stmt* statement = cached(select_, "select val from valDB where val_name = ?");
  if (!statement) return false;
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  if (found) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    out.assign(text ? text : "", size_t(sqlite3_column_bytes(statement, 0)));
  }
  // Reset at once, so no read lock outlives the call.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return found;
}

bool sqliteDB::noteWrite(bool ok) {
  if (!ok && transactionDepth_ > 0) transactionFailed_ = true;
  return ok;
}

bool sqliteDB::writeText(const char* key, const char* value) {
  if (!ready_) return false;
  // Once a group has failed its later writes are skipped: SQLite may already
  // have rolled the group back, and they would commit on their own.
  if (transactionDepth_ > 0 && transactionFailed_) return false;
  sqlite3_stmt* statement = cached(replace_, "insert or replace into valDB (val_name, val) values (?, ?)");
  if (!statement) return noteWrite(false);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, value, -1, SQLITE_STATIC);
  const bool ok = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return noteWrite(ok);
}

std::string sqliteDB::getStringForKey(const char* key, const char* defaultValue) {
  std::string text;
  if (readText(key, text)) return text;
  return defaultValue ? defaultValue : "";
}

void sqliteDB::setStringForKey(const char* key, const char* value) { writeText(key, value); }

int sqliteDB::getIntegerForKey(const char* key, int defaultValue) {
  return intFromText(getStringForKey(key, ""), defaultValue);
}

void sqliteDB::setIntegerForKey(const char* key, int value) { writeText(key, textOfInt(value).c_str()); }

bool sqliteDB::getBoolForKey(const char* key, bool defaultValue) {
  return boolFromText(getStringForKey(key, ""), defaultValue);
}

void sqliteDB::setBoolForKey(const char* key, bool value) { setIntegerForKey(key, value ? 1 : 0); }

double sqliteDB::getDoubleForKey(const char* key, double defaultValue) {
  return doubleFromText(getStringForKey(key, ""), defaultValue);
}

void sqliteDB::setDoubleForKey(const char* key, double value) { writeText(key, textOfDouble(value).c_str()); }

// The text of a column as SQLite holds it: its bytes, which may include NULs.
static std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, size_t(sqlite3_column_bytes(statement, column))) : std::string_view();
}

bool sqliteDB::forEachValue(const std::function<void(std::string_view name, std::string_view text)>& visit) {
  if (!ready_) return true;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "select val_name, val from valDB", -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return true;
  }
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) visit(columnText(statement, 0), columnText(statement, 1));
  sqlite3_finalize(statement);
  return step == SQLITE_DONE;
}

void sqliteDB::setBlobEnable() {
  if (!ready_ || blobReady_) return;
  blobReady_ = tableExists("blobDB") || execute("create table blobDB (key TEXT PRIMARY KEY, value BLOB)");
}

bool sqliteDB::setBlobForKey(const char* key, void* data, int length) {
  setBlobEnable();
  if (!blobReady_ || !key || length < 0) return false;
  if (transactionDepth_ > 0 && transactionFailed_) return false;
  const std::optional<std::string> stored = packBlob(data, size_t(length));
  if (!stored) return false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "insert or replace into blobDB(key, value) VALUES(?, ?)", -1, &statement, nullptr) !=
      SQLITE_OK)
    return noteWrite(false);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_blob(statement, 2, stored->data(), int(stored->size()), SQLITE_STATIC);
  const bool ok = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_finalize(statement);
  return noteWrite(ok);
}

void* sqliteDB::getBlobForKey(const char* key, int& length) {
  length = 0;
  setBlobEnable();
  if (!blobReady_ || !key) return nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT value FROM blobDB WHERE key = ?", -1, &statement, nullptr) != SQLITE_OK)
    return nullptr;
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  void* out = nullptr;
  if (sqlite3_step(statement) == SQLITE_ROW)
    out = unpackBlob(sqlite3_column_blob(statement, 0), size_t(sqlite3_column_bytes(statement, 0)), length);
  sqlite3_finalize(statement);
  return out;
}

sqliteDB::Transaction::Transaction(sqliteDB* db) : db_(db && db->ready_ ? db : nullptr) {
  if (!db_) return;
  outermost_ = db_->transactionDepth_++ == 0;
  if (outermost_) db_->transactionFailed_ = !db_->execute("begin");
}

bool sqliteDB::Transaction::commit() {
  if (!db_ || done_) return false;
  done_ = true;
  --db_->transactionDepth_;
  if (!outermost_) return !db_->transactionFailed_;
  if (!db_->transactionFailed_ && db_->execute("commit")) return true;
  db_->execute("rollback");
  return false;
}

sqliteDB::Transaction::~Transaction() {
  if (!db_ || done_) return;
  --db_->transactionDepth_;
  if (outermost_)
    db_->execute("rollback");
  else
    db_->transactionFailed_ = true;  // an inner group given up takes the whole group with it
}
