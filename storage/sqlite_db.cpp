#include "storage/sqlite_db.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <optional>

#include "db_passphrase.h"
#include "storage/blob_codec.h"
#include "storage/file_format.h"
#include "storage/value_text.h"
#include "text/log.h"

static sqliteDB* gShared = nullptr;

static int gBusyTimeoutMs = sqliteDB::kBusyTimeoutMs;

static std::string& writableFolder() {
  static std::string folder;
  return folder;
}

static void logFailure(const std::string& line) { logLine("sqliteDB", line); }

static std::string quotedKey(const char* key) { return key ? '"' + std::string(key) + '"' : std::string("a null key"); }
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

void sqliteDB::setBusyTimeout(int milliseconds) { gBusyTimeoutMs = milliseconds; }

// add_to_int_text(text, amount, default): the int `text` holds, read as every
// stored int is read (null and empty are `default`), plus `amount`, as the
// text of its low 32 bits. It lets one statement add to what the file holds.
static void addToIntText(sqlite3_context* context, int, sqlite3_value** args) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  const int base = intFromText(text ? text : "", sqlite3_value_int(args[2]));
  // Unsigned, so no amount can overflow; only the low 32 bits are kept.
  const uint64_t sum = uint64_t(int64_t(base)) + uint64_t(sqlite3_value_int64(args[1]));
  const std::string result = textOfInt(low32(int64_t(sum)));
  sqlite3_result_text(context, result.c_str(), int(result.size()), SQLITE_TRANSIENT);
}

// Whether `path` names a file with something in it: an empty file is an
// empty database to SQLite, with nothing to lose.
static bool fileHasBytes(const char* path) {
  struct stat file {};
  return ::stat(path, &file) == 0 && file.st_size > 0;
}

sqliteDB::sqliteDB(const char* path) {
  // No path is no file: an empty one would make SQLite open a private temporary database.
  if (!path || !*path) {
    openError_ = "no database path";
    return;
  }
  path_ = path;
  const bool existed = fileHasBytes(path);
  // sqlite3_open hands back a handle even when it fails; it must still be closed.
  if (sqlite3_open(path, &db_) != SQLITE_OK) {
    openError_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
    if (existed) unreadable_ = true;
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, gBusyTimeoutMs);
  sqlite3_create_function(db_, "add_to_int_text", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, addToIntText,
                          nullptr, nullptr);
  sqlite3_key(db_, kDbPassphrase, int(sizeof kDbPassphrase - 1));
  // Whatever SQLCipher is linked, the file keeps the one format it has always
  // had; a store that cannot pin it writes nothing rather than another format.
  if (pinFileFormat(db_) == FormatPin::Failed) {
    openError_ = "the linked SQLCipher cannot be set to the file's format";
    logFailure(openError_);
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  // The first read of the file: its first page, under our key.
  const std::optional<bool> hasValues = tableExists("valDB");
  if (!hasValues && existed) {
    // A file that holds something this store cannot read (locked past the
    // busy timeout, under another pass phrase, not a database, its first
    // page damaged) may hold a player's progress: it is never written.
    markUnreadable();
    return;
  }
  if (!hasValues.value_or(false))
    execute("create table valDB (val_name text primary key not null, val text not null)");
  ready_ = true;
}

void sqliteDB::markUnreadable() {
  if (unreadable_) return;
  openError_ = error();
  unreadable_ = true;
  ready_ = false;
  sqlite3_finalize(select_);
  sqlite3_finalize(selectUnindexed_);
  sqlite3_finalize(replace_);
  sqlite3_finalize(add_);
  select_ = selectUnindexed_ = replace_ = add_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

sqliteDB::~sqliteDB() {
  sqlite3_finalize(select_);
  sqlite3_finalize(selectUnindexed_);
  sqlite3_finalize(replace_);
  sqlite3_finalize(add_);
  sqlite3_close(db_);
}

bool sqliteDB::execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The store's own words for its last failure; never the pass phrase.
std::string sqliteDB::error() const { return db_ ? sqlite3_errmsg(db_) : openError_; }

std::optional<bool> sqliteDB::tableExists(const char* name) {
  sqlite3_stmt* statement = nullptr;
  // Preparing reads the schema: under a lock or another key, that is what fails.
  if (sqlite3_prepare_v2(db_, "select count(type) from sqlite_master where type='table' and name=?", -1, &statement,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
  const int step = sqlite3_step(statement);
  const bool present = step == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
  sqlite3_finalize(statement);
  if (step != SQLITE_ROW) return std::nullopt;
  return present;
}

// The statements every get and set runs are prepared once and kept;
// preparing dominated the cost of a read.
sqlite3_stmt* sqliteDB::cached(sqlite3_stmt*& slot, const char* sql) {
  if (!slot && sqlite3_prepare_v2(db_, sql, -1, &slot, nullptr) != SQLITE_OK) {
    sqlite3_finalize(slot);
    slot = nullptr;
  }
  return slot;
}

// The text of a column as SQLite holds it: its bytes, which may include NULs.
static std::string_view columnText(sqlite3_stmt* statement, int column) {
  // The bytes belong to the statement until its next step or finalize, so a visitor must copy what
  // it wants to keep.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, size_t(sqlite3_column_bytes(statement, column))) : std::string_view();
}

static sqliteDB::ReadStatus failedRead(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOTADB
             ? sqliteDB::ReadStatus::FileUnreadable
             : sqliteDB::ReadStatus::Failed;
}

sqliteDB::ReadStatus sqliteDB::readString(const char* key, std::string& text) {
  if (!key) return ReadStatus::Missing;
  if (!ready_) return unreadable_ ? ReadStatus::FileUnreadable : ReadStatus::Missing;
  const ReadStatus status = readWith(cached(select_, "select val from valDB where val_name = ?"), key, text);
  if (status != ReadStatus::Failed) return status;
  // A damaged page of the key index fails the look-up while the rows
  // themselves still read: look for the row in the table itself (the unary
  // plus keeps the planner off the index, as "not indexed" does not for a
  // primary key here).
  return readWith(cached(selectUnindexed_, "select val from valDB where +val_name = ?"), key, text);
}

sqliteDB::ReadStatus sqliteDB::readWith(sqlite3_stmt* statement, const char* key, std::string& text) {
  if (!statement) return failedRead(sqlite3_errcode(db_));
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  const int step = sqlite3_step(statement);
  if (step == SQLITE_ROW) text.assign(columnText(statement, 0));
  // Reset at once, so no read lock outlives the call.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (step == SQLITE_ROW) return ReadStatus::Found;
  return step == SQLITE_DONE ? ReadStatus::Missing : failedRead(step);
}

// Whether a write may run; one that may not is logged, once for a whole group.
bool sqliteDB::writeAllowed(const char* key) {
  // Once a group has failed its later writes are skipped: SQLite may already
  // have rolled the group back, and they would commit on their own.
  if (group_.depth > 0 && group_.failed) {
    if (!group_.logged) logFailure("cannot save " + quotedKey(key) + ": " + group_.error);
    group_.logged = true;
    return false;
  }
  if (!ready_) {
    logFailure("cannot save " + quotedKey(key) + ": " + openError_);
    return false;
  }
  return true;
}

bool sqliteDB::noteWrite(bool ok, const char* key) {
  if (!ok) logFailure("cannot save " + quotedKey(key) + ": " + error());
  if (group_.depth == 0) return ok;
  if (!ok) {
    group_.failed = group_.logged = true;
  } else if (group_.writes++ == 0) {
    group_.firstKey = key ? key : "";
  }
  return ok;
}

// Steps a bound write, notes how it went and readies the statement for the next.
bool sqliteDB::finishWrite(sqlite3_stmt* statement, const char* key) {
  const bool ok = noteWrite(sqlite3_step(statement) == SQLITE_DONE, key);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool sqliteDB::writeText(const char* key, const char* value) {
  if (!writeAllowed(key)) return false;
  sqlite3_stmt* statement = cached(replace_, "insert or replace into valDB (val_name, val) values (?, ?)");
  if (!statement) return noteWrite(false, key);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, value, -1, SQLITE_STATIC);
  return finishWrite(statement, key);
}

std::string sqliteDB::getStringForKey(const char* key, const char* defaultValue) {
  std::string text;
  if (readString(key, text) == ReadStatus::Found) return text;
  return defaultValue ? defaultValue : "";
}

void sqliteDB::setStringForKey(const char* key, const char* value) { writeText(key, value); }

int sqliteDB::getIntegerForKey(const char* key, int defaultValue) {
  // Text without a number gives 0, not the default: "abc" reads as 0, "0x1f" as 31.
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

// Six significant digits survive: 1234567 is stored as "1.23457e+06" and reads back as 1234570.
void sqliteDB::setDoubleForKey(const char* key, double value) { writeText(key, textOfDouble(value).c_str()); }

void sqliteDB::addToIntegerForKey(const char* key, int64_t amount, int defaultValue) {
  if (!writeAllowed(key)) return;
  // Reading the old text inside the writing statement: no other connection can come between.
  sqlite3_stmt* statement = cached(add_,
                                   "insert or replace into valDB (val_name, val) values "
                                   "(?1, add_to_int_text((select val from valDB where val_name = ?1), ?2, ?3))");
  if (!statement) {
    noteWrite(false, key);
    return;
  }
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_int64(statement, 2, amount);
  sqlite3_bind_int(statement, 3, defaultValue);
  finishWrite(statement, key);
}

bool sqliteDB::forEachValue(const std::function<void(std::string_view name, std::string_view text)>& visit) {
  if (!ready_) return !unreadable_;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "select val_name, val from valDB", -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return false;
  }
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) visit(columnText(statement, 0), columnText(statement, 1));
  sqlite3_finalize(statement);
  return step == SQLITE_DONE;
}

void sqliteDB::setBlobEnable() {
  if (!ready_ || blobReady_) return;
  blobReady_ = tableExists("blobDB").value_or(false) || execute("create table blobDB (key TEXT PRIMARY KEY, value BLOB)");
}

bool sqliteDB::setBlobForKey(const char* key, void* data, int length) {
  if (!key || length < 0 || !writeAllowed(key)) return false;
  setBlobEnable();
  if (!blobReady_) return noteWrite(false, key);
  const std::optional<std::string> stored = packBlob(data, size_t(length));
  if (!stored) return false;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "insert or replace into blobDB(key, value) VALUES(?, ?)", -1, &statement, nullptr) !=
      SQLITE_OK)
    return noteWrite(false, key);
  sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_blob(statement, 2, stored->data(), int(stored->size()), SQLITE_STATIC);
  const bool ok = noteWrite(sqlite3_step(statement) == SQLITE_DONE, key);
  sqlite3_finalize(statement);
  return ok;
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
  // Finalize frees the column's memory, so the unpacking has to come first; out is a separate
  // malloc buffer.
  sqlite3_finalize(statement);
  return out;
}

void sqliteDB::beginGroup(Transaction::Lock lock) {
  const int depth = group_.depth;
  group_ = Group();
  group_.depth = depth;
  if (!ready_) {
    group_.failed = true;
    group_.error = openError_;
  } else if (!execute(lock == Transaction::Immediate ? "begin immediate" : "begin")) {
    group_.failed = true;
    group_.error = error();
  }
}

bool sqliteDB::endGroup(bool keep) {
  bool kept = false;
  if (keep && !group_.failed) {
    kept = execute("commit");
    // A failed write was logged when it failed; a failed commit loses every write of the group.
    if (!kept && group_.writes > 0)
      logFailure("cannot commit " + std::to_string(group_.writes) + " writes from \"" + group_.firstKey +
                 "\" on: " + error());
  }
  if (!kept && ready_) execute("rollback");
  return kept;
}

sqliteDB::Transaction::Transaction(sqliteDB* db, Lock lock) : db_(db) {
  if (!db_) return;
  outermost_ = db_->group_.depth++ == 0;
  if (outermost_) db_->beginGroup(lock);
}

bool sqliteDB::Transaction::commit() {
  if (!db_ || done_) return false;
  done_ = true;
  --db_->group_.depth;
  if (!outermost_) return !db_->group_.failed;
  return db_->endGroup(true);
}

sqliteDB::Transaction::~Transaction() {
  if (!db_ || done_) return;
  --db_->group_.depth;
  if (outermost_) {
    db_->endGroup(false);
  } else {
    // An inner group given up takes the whole group with it; the caller chose that, so nothing is logged.
    db_->group_.failed = db_->group_.logged = true;
  }
}
