// Another connection on the same file: the store waits for its lock up to
// the busy timeout; past it a read finds the file unreadable and a write is
// logged.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/storage/raw_db.h"
#include "tests/storage/store_fixture.h"

using StoreLocks = StoreFixture;

TEST_F(StoreLocks, ReadsAndWritesWaitForABriefLock) {
  db->setIntegerForKey("hint", 7);
  RawDb other(path);
  ASSERT_TRUE(other.exec("begin exclusive"));
  std::thread release([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.exec("commit");
  });
  EXPECT_EQ(db->getIntegerForKey("hint", 5), 7);
  db->setIntegerForKey("hint", 8);
  release.join();
  EXPECT_EQ(other.value("hint"), "8");
}

TEST_F(StoreLocks, PastTheTimeoutReadsFindTheFileUnreadableAndWritesAreLogged) {
  db->setIntegerForKey("hint", 7);
  ShortBusyTimeout brief;
  reopen();
  RawDb other(path);
  ASSERT_TRUE(other.exec("begin exclusive"));
  std::string text;
  EXPECT_EQ(db->readString("hint", text), sqliteDB::ReadStatus::FileUnreadable);
  EXPECT_EQ(db->getIntegerForKey("hint", 5), 5);
  EXPECT_FALSE(db->forEachValue([](std::string_view, std::string_view) {}));
  ::testing::internal::CaptureStderr();
  db->setIntegerForKey("hint", 8);
  db->addToIntegerForKey("play_time1", 8);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[sqliteDB] cannot save \"hint\": database is locked\n"
            "[sqliteDB] cannot save \"play_time1\": database is locked\n");
  ASSERT_TRUE(other.exec("commit"));
  EXPECT_EQ(db->readString("hint", text), sqliteDB::ReadStatus::Found);
  EXPECT_EQ(text, "7");
}
