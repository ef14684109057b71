// A store of its own for each test, on a file in a fresh folder, closed
// after the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "storage/sqlite_db.h"
#include "tests/storage/temp_folder.h"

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
