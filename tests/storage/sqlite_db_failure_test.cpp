// Files the store cannot use: it reads defaults, writes nothing, and says
// which write it lost and why.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "storage/sqlite_db.h"
#include "tests/common/temp_folder.h"
#include "tests/storage/raw_db.h"
#include "tests/storage/store_fixture.h"
#include "text/file_source.h"

// Every typed operation once: the sets must change nothing, the gets give defaults.
static void expectDefaultsAndNoWrites(sqliteDB* db) {
  ::testing::internal::CaptureStderr();
  // The capture opened above keeps the expected error lines out of the test output. gtest allows
  // one stderr capturer at a time, so a caller must not hold a capture of its own here.
  db->setIntegerForKey("hint", 1);
  db->setBoolForKey("sound", false);
  db->setDoubleForKey("volume", 0.5);
  db->setStringForKey("name", "x");
  char bytes[] = "blob";
  EXPECT_FALSE(db->setBlobForKey("blob", bytes, 4));
  // Each default differs from the value just set: 5 against 1, true against false, 0.25 against
  // 0.5. A write that got through would therefore show up here, though the setters above return
  // nothing that is checked.
  EXPECT_EQ(db->getIntegerForKey("hint", 5), 5);
  EXPECT_TRUE(db->getBoolForKey("sound", true));
  EXPECT_EQ(db->getDoubleForKey("volume", 0.25), 0.25);
  EXPECT_EQ(db->getStringForKey("name", "nobody"), "nobody");
  // Starting at -1 proves that the failed read itself sets the length to 0.
  int length = -1;
  EXPECT_EQ(db->getBlobForKey("blob", length), nullptr);
  EXPECT_EQ(length, 0);
  sqliteDB::Transaction group(db);
  db->setIntegerForKey("hint", 2);
  EXPECT_FALSE(group.commit());
  ::testing::internal::GetCapturedStderr();
}

// SQLite can create a missing file but not its missing parent folder, so the open fails. The last
// two checks make sure the store did not create that folder, or anything else beside it, on its
// own.
TEST(StoreFailure, AnUnopenablePathGivesDefaultsAndCreatesNothing) {
  TempFolder folder;
  const std::string missingFolder = folder.file("no-such-folder");
  sqliteDB::Destroy();
  sqliteDB::Create((missingFolder + "/UserData.db").c_str());
  sqliteDB* db = sqliteDB::Share();
  EXPECT_FALSE(db->isReady());
  expectDefaultsAndNoWrites(db);
  sqliteDB::Destroy();
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(StoreFailure, AFileUnderAnotherPassPhraseGivesDefaultsAndStaysUnchanged) {
  TempFolder folder;
  const std::string path = folder.file("UserData.db");
  {
    // The block closes this connection before the file is read and before the store opens it, so
    // `before` holds the finished file and no lock is left over.
    RawDb other(path, "other-phrase");
    ASSERT_TRUE(other.exec("create table valDB (val_name text primary key not null, val text not null)"));
    ASSERT_TRUE(other.putText("hint", "42"));
  }
  const std::string before = readWholeFile(path).value_or("");
  // An unreadable file would also give "" through value_or, and the later comparison would then
  // match "" with "" and prove nothing.
  ASSERT_FALSE(before.empty());
  sqliteDB::Destroy();
  sqliteDB::Create(path.c_str());
  expectDefaultsAndNoWrites(sqliteDB::Share());
  sqliteDB::Destroy();
  EXPECT_EQ(readWholeFile(path).value_or(""), before);
  // A rollback journal left beside the file would mean that a write had at least been started on
  // it.
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  RawDb other(path, "other-phrase");
  EXPECT_EQ(other.value("hint"), "42");
}

TEST(StoreFailure, AFileThatIsNoDatabaseGivesDefaultsAndStaysUnchanged) {
  TempFolder folder;
  const std::string path = folder.file("UserData.db");
  {
    std::ofstream out(path, std::ios::binary);
    // The file needs content: an empty one counts as a new player's store and would be written.
    // Leaving the block flushes and closes the stream before the store opens the path.
    out << std::string(4096, 'x');
  }
  sqliteDB::Destroy();
  sqliteDB::Create(path.c_str());
  expectDefaultsAndNoWrites(sqliteDB::Share());
  sqliteDB::Destroy();
  EXPECT_EQ(readWholeFile(path).value_or(""), std::string(4096, 'x'));
}

TEST(StoreFailure, AFailedWriteIsLoggedWithItsKeyAndTheStoresError) {
  struct Case {
    const char* what;
    // Runs once per case with that case's fresh folder: it prepares the file, if there is to be
    // one, and returns the path to open.
    std::function<std::string(const TempFolder&)> file;  // the path the store opens
    const char* error;
    sqliteDB::ReadStatus read;
  };
  const Case cases[] = {
      {"no path", [](const TempFolder&) { return std::string(); }, "no database path", sqliteDB::ReadStatus::Missing},
      {"no folder for the file", [](const TempFolder& f) { return f.file("missing/UserData.db"); },
       "unable to open database file", sqliteDB::ReadStatus::Missing},
      {"another pass phrase",
       [](const TempFolder& f) {
         // The temporary connection lives until the end of this statement, so the file is closed
         // again before its path is returned.
         RawDb(f.file("UserData.db"), "other-phrase").exec("create table t (x)");
         return f.file("UserData.db");
       },
       "file is encrypted or is not a database", sqliteDB::ReadStatus::FileUnreadable},
      {"a trigger refuses every write",
       [](const TempFolder& f) {
         RawDb raw(f.file("UserData.db"));
         raw.exec("create table valDB (val_name text primary key not null, val text not null)");
         // The file opens and reads normally here, and it is the insert that fails. The text given
         // to raise() becomes SQLite's error message, which is why the log is expected to end in
         // "refused" and the read to say Missing, not FileUnreadable.
         raw.exec("create trigger refuse before insert on valDB begin select raise(abort, 'refused'); end");
         return f.file("UserData.db");
       },
       "refused", sqliteDB::ReadStatus::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    sqliteDB::Destroy();
    sqliteDB::Create(c.file(folder).c_str());
    sqliteDB* db = sqliteDB::Share();
    ::testing::internal::CaptureStderr();
    // Written outside any group, so it is logged on its own. With the group below, three lost
    // writes make two lines: "hint", then "Level_1_stars", while "Level_1_complete" gets none.
    db->setIntegerForKey("hint", 1);
    {
      // A group is lost as a whole: one line, for the write that failed first.
      sqliteDB::Transaction group(db);
      db->setIntegerForKey("Level_1_stars", 3);
      db->setBoolForKey("Level_1_complete", true);
      EXPECT_FALSE(group.commit());
    }
    const std::string error = c.error;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[sqliteDB] cannot save \"hint\": " + error + "\n[sqliteDB] cannot save \"Level_1_stars\": " + error + "\n");
    std::string text;
    EXPECT_EQ(db->readString("hint", text), c.read);  // reads still give defaults, silently
  }
  sqliteDB::Destroy();
}

TEST(StoreFailure, NoPathGivesAStoreThatIsNotReady) {
  // The cast gives both list elements the type const char*; a bare nullptr beside "" would leave
  // the list's type undeducible.
  for (const char* path : {static_cast<const char*>(nullptr), ""}) {
    sqliteDB::Destroy();
    // Create returns true even without a path, so its result does not tell whether a database was
    // opened; isReady does.
    EXPECT_TRUE(sqliteDB::Create(path));
    EXPECT_FALSE(sqliteDB::Share()->isReady());
    expectDefaultsAndNoWrites(sqliteDB::Share());
  }
  sqliteDB::Destroy();
}

// A file that holds something the store cannot read when it opens may hold
// a player's progress: the store is unreadable for the whole run, and writes
// nothing even once the file could be read (the lock let go of). A missing
// or empty file is a new player's store, ready and written.
TEST(StoreFailure, AFileUnreadableWhenOpenedIsNeverWritten) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    bool locked;  // another connection holds it past the busy timeout while the store opens
    bool unreadable;
  };
  // Builds a sound store file with one row under the store's own pass phrase. The locked case uses
  // it as it is, so the lock alone makes it unreadable; the damaged case spoils it afterwards.
  const auto storeFile = [](const std::string& path) {
    RawDb raw(path);
    raw.exec("create table valDB (val_name text primary key not null, val text not null)");
    raw.putText("currentLevel", "151");
  };
  const Case cases[] = {
      {"locked past the busy timeout", storeFile, true, true},
      {"its first page damaged",
       [&](const std::string& path) {
         storeFile(path);
         // Opening for both reading and writing keeps the existing content, where writing alone
         // would truncate the file. The bytes replaced, 100 to 299, lie inside the first 1024-byte
         // page, and the file keeps its length.
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(100);
         file << std::string(200, '\x55');
       },
       false, true},
      {"a plain SQLite file", [](const std::string& path) { RawDb(path, "").exec("create table valDB (x)"); }, false,
       true},
      {"under another pass phrase", [](const std::string& path) { RawDb(path, "other-phrase").exec("create table t (x)"); },
       false, true},
      {"missing", [](const std::string&) {}, false, false},
      {"empty", [](const std::string& path) { std::ofstream{path}; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.file("UserData.db");
    c.make(path);
    const std::string before = readWholeFile(path).value_or("");
    sqliteDB::Destroy();
    {
      // Covers Create alone, so the locked case waits about 50 ms. At the end of the block `other`
      // is closed first, which rolls back its transaction and frees the lock, and then the normal
      // timeout returns.
      ShortBusyTimeout brief;
      RawDb other(path);
      if (c.locked) {
        ASSERT_TRUE(other.exec("begin exclusive"));
      }
      sqliteDB::Create(path.c_str());
    }
    sqliteDB* db = sqliteDB::Share();
    // The lock is already gone at this point, so in the locked case this shows that the verdict
    // reached while opening stays with the store.
    EXPECT_EQ(db->isUnreadable(), c.unreadable);
    std::string text;
    if (c.unreadable) {
      EXPECT_FALSE(db->isReady());
      EXPECT_EQ(db->readString("currentLevel", text), sqliteDB::ReadStatus::FileUnreadable);
      // The false result keeps a file that could not be read from passing for one that holds no
      // values.
      EXPECT_FALSE(db->forEachValue([](std::string_view, std::string_view) {}));
      expectDefaultsAndNoWrites(db);
      // Closing comes before the comparison so that anything the connection wrote on its way out
      // would be seen too.
      sqliteDB::Destroy();
      EXPECT_EQ(readWholeFile(path).value_or(""), before) << "the file was written";
    } else {
      db->setIntegerForKey("currentLevel", 1);
      EXPECT_EQ(db->getIntegerForKey("currentLevel", 0), 1);
    }
    sqliteDB::Destroy();
  }
}
