// The store's file format proved by a real client: the sqlcipher shell,
// keyed with PRAGMA key, reads what the store wrote and the other way round.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db_passphrase.h"
#include "storage/sqlite_db.h"
#include "tests/common/temp_folder.h"

static std::string sqlQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Runs the shell on `path` with `script` on its standard input (so the key
// never shows on a command line); its standard output, or nullopt on failure.
static std::optional<std::string> runShell(const std::string& path, const std::string& script) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    execlp("sqlcipher", "sqlcipher", "-batch", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  const bool wrote = write(in[1], script.data(), script.size()) == ssize_t(script.size());
  close(in[1]);
  std::string output;
  char chunk[4096];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) output.append(chunk, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!wrote || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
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
