// Typed values through the store: the text each type is written as, how
// stored texts read back, and the table rows behind them.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "storage/sqlite_db.h"
#include "tests/storage/raw_db.h"
#include "tests/storage/store_fixture.h"

// Checks how typed values pass through the text column of valDB: a typed set formats its value as
// text, and a typed get parses whatever text is there, whoever wrote it. Tests go one way by
// writing through the store and reading the text back, or the other way by planting text with
// RawDb, a second connection to the same file, and reading it as each type. The fixture opens a
// store on a fresh file before each test, and `db` must be taken anew after a reopen, which the
// fixture's reopen() does.
class StoreValues : public StoreFixture {
 protected:
  // The text a typed write left in valDB, read under the store's API.
  std::string stored(const char* key) { return db->getStringForKey(key, "<missing>"); }
};

TEST_F(StoreValues, FreshFileHasAnEmptyValueTableAndReadsDefaults) {
  ASSERT_TRUE(db->isReady());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(db->getIntegerForKey("hint", 5), 5);
  EXPECT_TRUE(db->getBoolForKey("sound", true));
  EXPECT_FALSE(db->getBoolForKey("rate", false));
  EXPECT_EQ(db->getDoubleForKey("volume", 0.25), 0.25);
  EXPECT_EQ(db->getStringForKey("name", "nobody"), "nobody");
  // A null default is accepted and comes back as an empty string.
  EXPECT_EQ(db->getStringForKey("name", nullptr), "");
  RawDb raw(path);
  // "0" also proves that opening the store created the table: without it the statement would fail
  // and text() would give nullopt.
  EXPECT_EQ(raw.text("select count(*) from valDB"), "0");
}

// Doubles are written with six significant digits, so precision is lost for good: 1234567 becomes
// 1.23457e+06, which reads back as 1234570.
TEST_F(StoreValues, TypedWritesStoreTheirTextForm) {
  struct Case {
    const char* what;
    std::function<void(sqliteDB*)> write;
    const char* text;
  };
  const Case cases[] = {
      {"negative int", [](sqliteDB* d) { d->setIntegerForKey("k", -5); }, "-5"},
      {"zero", [](sqliteDB* d) { d->setIntegerForKey("k", 0); }, "0"},
      {"int", [](sqliteDB* d) { d->setIntegerForKey("k", 42); }, "42"},
      {"smallest int", [](sqliteDB* d) { d->setIntegerForKey("k", INT_MIN); }, "-2147483648"},
      {"true", [](sqliteDB* d) { d->setBoolForKey("k", true); }, "1"},
      {"false", [](sqliteDB* d) { d->setBoolForKey("k", false); }, "0"},
      {"half", [](sqliteDB* d) { d->setDoubleForKey("k", 0.5); }, "0.5"},
      {"whole double", [](sqliteDB* d) { d->setDoubleForKey("k", 1); }, "1"},
      {"seven digits", [](sqliteDB* d) { d->setDoubleForKey("k", 1234567); }, "1.23457e+06"},
      {"tiny", [](sqliteDB* d) { d->setDoubleForKey("k", 0.00001); }, "1e-05"},
      {"tenth", [](sqliteDB* d) { d->setDoubleForKey("k", 0.1); }, "0.1"},
      {"pi", [](sqliteDB* d) { d->setDoubleForKey("k", 3.14159265); }, "3.14159"},
      {"string", [](sqliteDB* d) { d->setStringForKey("k", " spaced  text "); }, " spaced  text "},
  };
  for (const Case& c : cases) {
    c.write(db);
    EXPECT_EQ(stored("k"), c.text) << c.what;
  }
}

// Numbers are read from the front of the text and stop at the first character that does not fit,
// so "12abc" gives 12 and "true" gives 0. A bool is stricter: of the texts here only "1" reads as
// true, and "2" and "11" are false. The defaults 7 and 9.5 match no parsed result in the table, so
// a default returned by mistake would show.
TEST_F(StoreValues, StoredTextsReadBackAsEachType) {
  struct Case {
    const char* text;
    int asInt;  // read with default 7
    bool asBool;  // read with default true
    double asDouble;  // read with default 9.5
  };
  const Case cases[] = {
      {"1", 1, true, 1},
      {"0", 0, false, 0},
      {"-5", -5, false, -5},
      {"010", 8, false, 10},  // octal for integers, decimal for doubles
      {"0x1f", 31, false, 31},
      {"true", 0, false, 0},
      {"2", 2, false, 2},
      {"11", 11, false, 11},
      {"12abc", 12, false, 12},
      {"2.5", 2, false, 2.5},
      {"4294967297", 1, false, 4294967297.0},  // integers keep their low 32 bits
      {"", 7, true, 9.5},                       // an empty text is the default
  };
  RawDb raw(path);
  for (const Case& c : cases) {
    ASSERT_TRUE(raw.putText("k", c.text));
    EXPECT_EQ(db->getIntegerForKey("k", 7), c.asInt) << '"' << c.text << '"';
    EXPECT_EQ(db->getBoolForKey("k", true), c.asBool) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(db->getDoubleForKey("k", 9.5), c.asDouble) << '"' << c.text << '"';
  }
  ASSERT_TRUE(raw.putText("k", ""));
  // Paired with the true default in the table's last row, this shows that an empty text gives the
  // caller's default and not a fixed answer.
  EXPECT_FALSE(db->getBoolForKey("k", false));
  EXPECT_EQ(db->getStringForKey("k", "default"), "");  // a string read gives the stored text as it is
}

TEST_F(StoreValues, AddingToAnIntStartsFromWhatTheFileHolds) {
  struct Case {
    const char* stored;  // null: no such key
    // Wider than the stored int, so an amount may exceed 32 bits. In the last case 7 + 4294967297
    // is 4294967304, whose low 32 bits are 8.
    int64_t amount;
    int defaultValue;  // what a missing key or an empty text counts as
    const char* sum;
  };
  const Case cases[] = {
      {nullptr, 40, 0, "40"},  // a missing key counts as the default
      {"", 5, 0, "5"},         // so does an empty text
      {nullptr, -1, 5, "4"},
      {"", 20, 5, "25"},
      {"0", -1, 5, "-1"},  // a stored 0 is no default
      {"119", 61, 0, "180"},
      {"0x10", 1, 0, "17"},  // read as every stored int is read
      {"12abc", -2, 0, "10"},
      {"2147483647", 1, 0, "-2147483648"},  // the sum keeps its low 32 bits
      {"7", (int64_t(1) << 32) + 1, 0, "8"},
  };
  RawDb raw(path);
  for (const Case& c : cases) {
    // Clears the sum left by the case before; otherwise the cases with a null `stored` would find
    // a key and not use their default.
    ASSERT_TRUE(raw.exec("delete from valDB"));
    if (c.stored) {
      ASSERT_TRUE(raw.putText("total", c.stored));
    }
    db->addToIntegerForKey("total", c.amount, c.defaultValue);
    EXPECT_EQ(stored("total"), c.sum) << (c.stored ? c.stored : "(missing)") << " + " << c.amount << " (default "
                                      << c.defaultValue << ")";
  }
  // The loop's last sum left 8 under this key. An add working from a remembered value would give
  // 13; reading the file first gives 105.
  ASSERT_TRUE(raw.putText("total", "100"));  // another connection's total
  db->addToIntegerForKey("total", 5);
  EXPECT_EQ(raw.value("total"), "105");
}

TEST_F(StoreValues, ABoolReadsBackAsAnInteger) {
  db->setBoolForKey("flag", true);
  // The defaults 7 and false differ from the expected answers, so both must come from the stored
  // "1".
  EXPECT_EQ(db->getIntegerForKey("flag", 7), 1);
  EXPECT_TRUE(db->getBoolForKey("flag", false));
}

TEST_F(StoreValues, WritingAKeyTwiceKeepsOneRowWithTheSecondValue) {
  db->setIntegerForKey("hint", 3);
  db->setIntegerForKey("hint", 9);
  EXPECT_EQ(db->getIntegerForKey("hint", 5), 9);
  RawDb raw(path);
  // Reading the value alone would not reveal a leftover first row; the count does.
  EXPECT_EQ(raw.text("select count(*) from valDB where val_name = 'hint'"), "1");
}

// Each text serves as key and value at once. The final count shows that the table outlived the
// embedded drop statement and that "'" and "''" stayed two separate keys.
TEST_F(StoreValues, QuotesAndSqlInKeysAndValuesAreStoredAsTheyStand) {
  const char* const texts[] = {"it's", "'", "''", "a'); drop table valDB; --", "\"double\""};
  for (const char* text : texts) {
    db->setStringForKey(text, text);
    EXPECT_EQ(db->getStringForKey(text, "<missing>"), text);
  }
  RawDb raw(path);
  EXPECT_EQ(raw.text("select count(*) from valDB"), std::to_string(std::size(texts)));
}

TEST_F(StoreValues, NullKeysAndValuesWriteNothing) {
  db->setStringForKey(nullptr, "value");
  db->setStringForKey("key", nullptr);
  EXPECT_EQ(db->getStringForKey(nullptr, "default"), "default");
  EXPECT_EQ(db->getStringForKey("key", "default"), "default");
  RawDb raw(path);
  EXPECT_EQ(raw.text("select count(*) from valDB"), "0");
}

TEST_F(StoreValues, ValuesSurviveClosingAndReopening) {
  db->setIntegerForKey("currentLevel", 1234);
  reopen();
  EXPECT_EQ(db->getIntegerForKey("currentLevel", 0), 1234);
}

TEST(StoreFolder, ShareOpensUserDataInTheWritableFolder) {
  TempFolder folder;
  for (const std::string& given : {folder.path(), folder.path() + "/"}) {
    sqliteDB::Destroy();
    // Share opens the file on first use, so the folder has to be set after Destroy and before the
    // next Share. The two rounds give it without and with a trailing slash, and both must lead to
    // the same file.
    sqliteDB::setWritableFolder(given);
    sqliteDB::Share()->setIntegerForKey("hint", 2);
    EXPECT_TRUE(sqliteDB::Share()->isReady()) << given;
    sqliteDB::Destroy();
    EXPECT_TRUE(std::filesystem::exists(folder.file("UserData.db"))) << given;
    RawDb raw(folder.file("UserData.db"));
    EXPECT_EQ(raw.value("hint"), "2") << given;
    // Without this the second round would find the first round's file and its "2", and pass even
    // if it had stored its own elsewhere.
    std::filesystem::remove(folder.file("UserData.db"));
  }
  // The folder setting outlives the store, so it is reset to keep later tests from opening a store
  // in the temporary folder.
  sqliteDB::setWritableFolder("");
}
