// Files the store cannot use: it reads defaults and writes nothing.
#include <gtest/gtest.h>

#include "storage/sqlite_db.h"
#include "tests/storage/raw_db.h"
#include "tests/storage/temp_folder.h"

// Every typed operation once: the sets must change nothing, the gets give defaults.
static void expectDefaultsAndNoWrites(sqliteDB* db) {
  db->setIntegerForKey("hint", 1);
  db->setBoolForKey("sound", false);
  db->setDoubleForKey("volume", 0.5);
  db->setStringForKey("name", "x");
  char bytes[] = "blob";
  // Length 4 covers the letters of the text and leaves out its terminating zero.
  EXPECT_FALSE(db->setBlobForKey("blob", bytes, 4));
  // The defaults asked for from here on differ from the values just set (5 against 1, true against
  // false, 0.25 against 0.5), so a write that took effect would show.
  EXPECT_EQ(db->getIntegerForKey("hint", 5), 5);
  EXPECT_TRUE(db->getBoolForKey("sound", true));
  EXPECT_EQ(db->getDoubleForKey("volume", 0.25), 0.25);
  EXPECT_EQ(db->getStringForKey("name", "nobody"), "nobody");
  // Starts at -1, so the 0 expected below can only have been set by the call.
  int length = -1;
  EXPECT_EQ(db->getBlobForKey("blob", length), nullptr);
  EXPECT_EQ(length, 0);
  sqliteDB::Transaction group(db);
  db->setIntegerForKey("hint", 2);
  EXPECT_FALSE(group.commit());
}

TEST(StoreFailure, AnUnopenablePathGivesDefaultsAndCreatesNothing) {
  TempFolder folder;
  // Only the name is made here, not the folder. SQLite creates a missing file but not a missing
  // directory, so opening must fail.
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
    // The block ends this connection's life before the bytes are read and the store opens the same
    // file.
    RawDb other(path, "other-phrase");
    ASSERT_TRUE(other.exec("create table valDB (val_name text primary key not null, val text not null)"));
    ASSERT_TRUE(other.putText("hint", "42"));
  }
  const std::string before = fileBytes(path);
  // fileBytes gives an empty string for a file it cannot open, so without this check two failed
  // reads would compare as equal.
  ASSERT_FALSE(before.empty());
  sqliteDB::Destroy();
  sqliteDB::Create(path.c_str());
  expectDefaultsAndNoWrites(sqliteDB::Share());
  sqliteDB::Destroy();
  // Compared after Destroy, so that a write made while closing would be noticed too.
  EXPECT_EQ(fileBytes(path), before);
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  RawDb other(path, "other-phrase");
  EXPECT_EQ(other.value("hint"), "42");
}

TEST(StoreFailure, AFileThatIsNoDatabaseGivesDefaultsAndStaysUnchanged) {
  TempFolder folder;
  const std::string path = folder.file("UserData.db");
  {
    // Leaving the block closes the stream, which flushes the 4096 bytes before the store opens the
    // file.
    std::ofstream out(path, std::ios::binary);
    out << std::string(4096, 'x');
  }
  sqliteDB::Destroy();
  sqliteDB::Create(path.c_str());
  expectDefaultsAndNoWrites(sqliteDB::Share());
  sqliteDB::Destroy();
  EXPECT_EQ(fileBytes(path), std::string(4096, 'x'));
}

TEST(StoreFailure, NoPathGivesAStoreThatIsNotReady) {
  // The cast gives both elements the type const char*; a bare nullptr beside a string literal
  // would not deduce one list type.
  for (const char* path : {static_cast<const char*>(nullptr), ""}) {
    sqliteDB::Destroy();
    // Create reports true here although the store is not ready, so callers must ask isReady and
    // not rely on this result.
    EXPECT_TRUE(sqliteDB::Create(path));
    EXPECT_FALSE(sqliteDB::Share()->isReady());
    expectDefaultsAndNoWrites(sqliteDB::Share());
  }
  sqliteDB::Destroy();
}
