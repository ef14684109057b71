// The bulk read gives each key what a single read would give it.
#include <gtest/gtest.h>

#include <fstream>

#include "storage/key_index.h"
#include "storage/sqlite_db.h"
#include "tests/storage/raw_db.h"
#include "tests/storage/temp_folder.h"

TEST(KeyIndex, FindsEveryKeyAtItsFirstPositionAndNothingElse) {
  std::vector<std::string> keys;
  for (int n = 0; n < 5000; ++n) keys.push_back("Level_" + std::to_string(n) + "_stars");
  keys.push_back("Level_7_stars");  // repeated
  keys.push_back("");
  const KeyIndex index(keys);
  for (int n = 0; n < 5000; ++n) EXPECT_EQ(index.find(keys[size_t(n)]), size_t(n)) << n;
  EXPECT_EQ(index.find("Level_7_stars"), 7u);
  EXPECT_EQ(index.firstOf(5000), 7u);
  EXPECT_EQ(index.firstOf(5001), 5001u);
  EXPECT_EQ(index.find(""), 5001u);
  for (const char* absent : {"Level_5000_stars", "Level_7_star", "level_7_stars", "Level_7_stars "})
    EXPECT_EQ(index.find(absent), KeyIndex::npos) << absent;
}

class BulkRead : public ::testing::Test {
 protected:
  void SetUp() override {
    sqliteDB::Destroy();
    sqliteDB::Create(path_.c_str());
    db = sqliteDB::Share();
  }
  void TearDown() override { sqliteDB::Destroy(); }

  void expectSameAsSingleReads(const std::vector<std::string>& keys) {
    const std::vector<std::string> texts = db->getStringsForKeys(keys);
    ASSERT_EQ(texts.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(texts[i], db->getStringForKey(keys[i].c_str(), "")) << keys[i];
  }

  TempFolder folder_;
  std::string path_ = folder_.file("UserData.db");
  sqliteDB* db = nullptr;
};

TEST_F(BulkRead, GivesStoredTextsAndEmptyForMissingKeys) {
  db->setIntegerForKey("Level_1_stars", 3);
  db->setBoolForKey("Level_1_complete", true);
  db->setStringForKey("it's", "quote'd");
  db->setStringForKey("empty", "");
  db->setIntegerForKey("not asked", 1);
  const std::vector<std::string> keys = {"Level_1_stars", "missing", "Level_1_complete", "it's", "empty", "Level_1_stars"};
  const std::vector<std::string> expected = {"3", "", "1", "quote'd", "", "3"};
  EXPECT_EQ(db->getStringsForKeys(keys), expected);
  expectSameAsSingleReads(keys);
  EXPECT_TRUE(db->getStringsForKeys({}).empty());
}

TEST_F(BulkRead, AStoreThatCannotReadGivesEmptyTexts) {
  sqliteDB::Destroy();
  sqliteDB::Create(folder_.file("missing/UserData.db").c_str());
  EXPECT_EQ(sqliteDB::Share()->getStringsForKeys({"a", "b"}), std::vector<std::string>(2));
  sqliteDB::Destroy();
  const std::string otherPath = folder_.file("Other.db");
  {
    RawDb other(otherPath, "other-phrase");
    ASSERT_TRUE(other.exec("create table valDB (val_name text primary key not null, val text not null)"));
    ASSERT_TRUE(other.putText("a", "1"));
  }
  sqliteDB::Create(otherPath.c_str());
  EXPECT_EQ(sqliteDB::Share()->getStringsForKeys({"a", "b"}), std::vector<std::string>(2));
}

TEST_F(BulkRead, ADamagedFileGivesOnlyValuesThatWereWritten) {
  std::vector<std::string> keys;
  {
    sqliteDB::Transaction fill(db);
    for (int n = 1; n <= 3000; ++n) {
      keys.push_back("Level_" + std::to_string(n) + "_stars");
      db->setIntegerForKey(keys.back().c_str(), n);
    }
    ASSERT_TRUE(fill.commit());
  }
  sqliteDB::Destroy();
  {
    // Scramble every fourth page of the second half; their cipher checks then fail.
    const size_t pages = std::filesystem::file_size(path_) / 1024;
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    for (size_t page = pages / 2; page < pages; page += 4) {
      file.seekp(std::streamoff(page * 1024));
      file << std::string(1024, '\x55');
    }
  }
  sqliteDB::Create(path_.c_str());
  db = sqliteDB::Share();
  const std::vector<std::string> texts = db->getStringsForKeys(keys);
  size_t lost = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (texts[i].empty())
      ++lost;
    else
      EXPECT_EQ(texts[i], std::to_string(i + 1)) << keys[i];
  }
  EXPECT_GT(lost, 0u);
  EXPECT_LT(lost, keys.size());
}
