// Grouped writes: all of a group is kept or none of it.
#include <gtest/gtest.h>

#include "storage/sqlite_db.h"
#include "tests/storage/raw_db.h"
#include "tests/storage/store_fixture.h"

class StoreGroups : public StoreFixture {
 protected:
  // What a second connection sees, so nothing comes from the store's own view.
  std::string committedCount() { return RawDb(path).text("select count(*) from valDB").value_or("?"); }
};

TEST_F(StoreGroups, ACommittedGroupKeepsEveryWrite) {
  sqliteDB::Transaction group(db);
  db->setIntegerForKey("a", 1);
  db->setBoolForKey("b", true);
  EXPECT_EQ(db->getIntegerForKey("a", 0), 1);  // visible inside the group
  EXPECT_TRUE(group.commit());
  EXPECT_EQ(committedCount(), "2");
  EXPECT_FALSE(group.commit());  // a second commit keeps nothing more
}

TEST_F(StoreGroups, AGroupLeftWithoutCommitKeepsNothing) {
  db->setIntegerForKey("a", 1);
  {
    sqliteDB::Transaction group(db);
    db->setIntegerForKey("a", 2);
    db->setIntegerForKey("b", 3);
  }
  EXPECT_EQ(db->getIntegerForKey("a", 0), 1);
  EXPECT_EQ(db->getIntegerForKey("b", 0), 0);
  EXPECT_EQ(committedCount(), "1");
}

TEST_F(StoreGroups, AFailedWriteRollsTheWholeGroupBack) {
  sqliteDB::Transaction group(db);
  db->setIntegerForKey("a", 1);
  db->setStringForKey("b", nullptr);  // val is not null: this write fails
  db->setIntegerForKey("c", 2);
  EXPECT_FALSE(group.commit());
  EXPECT_EQ(committedCount(), "0");
  db->setIntegerForKey("d", 4);  // the store works on after the failed group
  EXPECT_EQ(committedCount(), "1");
}

TEST_F(StoreGroups, InnerGroupsJoinTheOutermost) {
  {
    sqliteDB::Transaction outer(db);
    {
      sqliteDB::Transaction inner(db);
      db->setIntegerForKey("a", 1);
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(committedCount(), "0");  // not yet: the outer group decides
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(committedCount(), "1");
  {
    sqliteDB::Transaction outer(db);
    db->setIntegerForKey("b", 1);
    { sqliteDB::Transaction abandoned(db); }
    EXPECT_FALSE(outer.commit());
  }
  EXPECT_EQ(committedCount(), "1");
}
