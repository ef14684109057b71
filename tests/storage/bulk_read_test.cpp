// The pass over every row gives each key what a single read would give it.
#include <gtest/gtest.h>

#include <map>

#include "storage/sqlite_db.h"
#include "tests/storage/damaged_pages.h"
#include "tests/storage/raw_db.h"
#include "tests/storage/store_fixture.h"

class BulkRead : public StoreFixture {
 protected:
  // Every row the pass gave, with how often it came.
  struct Pass {
    bool whole = false;
    std::map<std::string, std::string> rows;
    // Counted apart from rows, since a map would quietly merge a key that came twice.
    std::map<std::string, int> visits;
  };
  static Pass passOver(sqliteDB* store) {
    Pass pass;
    pass.whole = store->forEachValue([&pass](std::string_view name, std::string_view text) {
      // The views own no bytes, so both are copied into strings before the callback returns.
      pass.rows[std::string(name)] = text;
      ++pass.visits[std::string(name)];
    });
    return pass;
  }
};

TEST_F(BulkRead, GivesEveryRowOnceWithItsStoredText) {
  db->setIntegerForKey("Level_1_stars", 3);
  db->setBoolForKey("Level_1_complete", true);
  db->setStringForKey("it's", "quote'd");
  db->setStringForKey("empty", "");
  db->setIntegerForKey("Level_1_stars", 2);  // replaced, still one row
  const Pass pass = passOver(db);
  EXPECT_TRUE(pass.whole);
  const std::map<std::string, std::string> expected = {
      {"Level_1_stars", "2"}, {"Level_1_complete", "1"}, {"it's", "quote'd"}, {"empty", ""}};
  EXPECT_EQ(pass.rows, expected);
  for (const auto& [name, count] : pass.visits) EXPECT_EQ(count, 1) << name;
  for (const auto& [name, text] : pass.rows) EXPECT_EQ(text, db->getStringForKey(name.c_str(), "<none>")) << name;
}

TEST_F(BulkRead, TextsKeepTheirBytesPastANul) {
  {
    RawDb raw(path);
    ASSERT_TRUE(raw.exec("insert into valDB values (cast(x'61006200' as text), cast(x'7a0031' as text))"));
  }
  const Pass pass = passOver(db);
  EXPECT_EQ(pass.rows, (std::map<std::string, std::string>{{std::string("a\0b\0", 4), std::string("z\0" "1", 3)}}));
}

// A store that is not ready has nothing to read, and says the pass is whole;
// one that cannot start the pass says it broke, so its reader falls back to
// single reads.
TEST_F(BulkRead, AStoreThatCannotReadTheTableVisitsNothing) {
  sqliteDB::Destroy();
  sqliteDB::Create(folder.file("missing/UserData.db").c_str());
  Pass pass = passOver(sqliteDB::Share());
  EXPECT_TRUE(pass.whole);
  EXPECT_TRUE(pass.rows.empty());
  sqliteDB::Destroy();
  const std::string otherPath = folder.file("Other.db");
  {
    RawDb other(otherPath, "other-phrase");
    ASSERT_TRUE(other.exec("create table valDB (val_name text primary key not null, val text not null)"));
    ASSERT_TRUE(other.putText("a", "1"));
  }
  sqliteDB::Create(otherPath.c_str());
  pass = passOver(sqliteDB::Share());
  EXPECT_FALSE(pass.whole);
  EXPECT_TRUE(pass.rows.empty());
}

TEST_F(BulkRead, ADamagedFileBreaksThePassOffAfterRowsThatWereWritten) {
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
  scrambleSecondHalf(path);
  sqliteDB::Create(path.c_str());
  db = sqliteDB::Share();
  const Pass pass = passOver(db);
  EXPECT_FALSE(pass.whole);
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto row = pass.rows.find(keys[i]);
    if (row != pass.rows.end()) {
      EXPECT_EQ(row->second, std::to_string(i + 1)) << keys[i];
    }
  }
  EXPECT_GT(pass.rows.size(), 0u);
  EXPECT_LT(pass.rows.size(), keys.size());
}
