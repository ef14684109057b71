// The store's file format proved by a real client: the sqlcipher shell,
// keyed with PRAGMA key, reads what the store wrote and the other way round.
#include <gtest/gtest.h>

#include "db_passphrase.h"
#include "storage/sqlite_db.h"
#include "tests/common/temp_folder.h"
#include "tests/storage/child_process.h"

static std::string sqlQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The shell on `path` with `script` on its standard input; its standard output.
static std::optional<std::string> runShell(const std::string& path, const std::string& script) {
  return runProgram({"sqlcipher", "-batch", path}, script);
}

static std::string keyed(const std::string& sql) {
  return "PRAGMA key = " + sqlQuoted(kDbPassphrase) + ";\n" + sql + "\n";
}

TEST(SqlcipherShell, ReadsWhatTheStoreWroteAndWritesWhatTheStoreReads) {
  TempFolder folder;
  const std::string path = folder.file("UserData.db");
  sqliteDB::Destroy();
  sqliteDB::Create(path.c_str());
  sqliteDB::Share()->setIntegerForKey("Level_1_stars", 3);
  sqliteDB::Share()->setStringForKey("it's", "quote'd");
  sqliteDB::Destroy();

  EXPECT_EQ(runShell(path, keyed("select val from valDB where val_name = 'Level_1_stars';")), "3\n");
  EXPECT_EQ(runShell(path, keyed("select val from valDB where val_name = 'it''s';")), "quote'd\n");
  // Without the key the shell sees no database at all.
  EXPECT_NE(runShell(path, "select count(*) from valDB;\n"), "2\n");

  ASSERT_TRUE(runShell(path, keyed("insert or replace into valDB values ('hint', '12');")));
  sqliteDB::Create(path.c_str());
  EXPECT_EQ(sqliteDB::Share()->getIntegerForKey("hint", 5), 12);
  sqliteDB::Destroy();
}
