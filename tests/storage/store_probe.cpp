// The store as a program, built once against Debian's SQLCipher 3 and once
// against the SQLCipher 4 amalgamation, so that a test can hand files from one
// library to the other (two SQLCipher builds cannot share one process).
//   store_probe version                 the linked library's cipher version
//   store_probe write FILE KEY VALUE…   through the store
//   store_probe read FILE KEY           through the store; "<missing>" for the default
//   store_probe unpinned FILE           keyed with the library's own defaults only:
//                                       the result code of a read of valDB
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "db_passphrase.h"
#include "storage/sqlite_db.h"

static int usage() {
  std::fputs("usage: store_probe version | write FILE KEY VALUE... | read FILE KEY | unpinned FILE\n", stderr);
  return 2;
}

// A connection of our own, keyed as the store keys it, with nothing else set.
static int rawRead(const char* path, bool versionOnly) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path, &db) != SQLITE_OK) {
    sqlite3_close(db);
    return 1;
  }
  sqlite3_key(db, kDbPassphrase, int(sizeof kDbPassphrase - 1));
  sqlite3_stmt* statement = nullptr;
  const char* sql = versionOnly ? "PRAGMA cipher_version" : "select count(*) from valDB";
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  if (versionOnly && code == SQLITE_ROW) std::printf("%s\n", sqlite3_column_text(statement, 0));
  if (!versionOnly) std::printf("%d\n", code == SQLITE_ROW ? SQLITE_OK : code);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "version") == 0) return rawRead(":memory:", true);
  if (argc < 3) return usage();
  const std::string command = argv[1];
  const char* path = argv[2];
  if (command == "unpinned" && argc == 3) return rawRead(path, false);
  if (command == "read" && argc == 4) {
    sqliteDB::Create(path);
    std::printf("%s\n", sqliteDB::Share()->getStringForKey(argv[3], "<missing>").c_str());
    sqliteDB::Destroy();
    return 0;
  }
  if (command == "write" && argc >= 5 && argc % 2 == 1) {
    sqliteDB::Create(path);
    sqliteDB* db = sqliteDB::Share();
    sqliteDB::Transaction group(db);
    for (int i = 3; i < argc; i += 2) db->setStringForKey(argv[i], argv[i + 1]);
    const bool kept = group.commit();
    sqliteDB::Destroy();
    return kept ? 0 : 1;
  }
  return usage();
}
