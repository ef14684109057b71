// A store of its own for each test, on a file in a fresh folder, closed
// after the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "storage/sqlite_db.h"
#include "tests/common/temp_folder.h"

// Stores opened while it lives wait only briefly for another connection's
// lock, so a test can hold one past the timeout.
class ShortBusyTimeout {
 public:
  ShortBusyTimeout() { sqliteDB::setBusyTimeout(50); }
  ~ShortBusyTimeout() { sqliteDB::setBusyTimeout(sqliteDB::kBusyTimeoutMs); }
  ShortBusyTimeout(const ShortBusyTimeout&) = delete;
  ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;
};

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override { reopen(); }
  void TearDown() override { sqliteDB::Destroy(); }

  // Closes the store and opens its file again.
  void reopen() {
    sqliteDB::Destroy();
    sqliteDB::Create(path.c_str());
    db = sqliteDB::Share();
  }

  TempFolder folder;
  std::string path = folder.file("UserData.db");
  sqliteDB* db = nullptr;
};
