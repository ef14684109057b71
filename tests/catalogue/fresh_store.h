// Each catalogue test starts from a fresh player: an empty store of its own
// and a zeroed progress table.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/puzzle_base.h"
#include "storage/sqlite_db.h"
#include "tests/catalogue/catalogue_fixture.h"
#include "tests/storage/temp_folder.h"

class FreshStore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
    openStore();
  }
  void TearDown() override { sqliteDB::Destroy(); }

  void openStore() {
    sqliteDB::Destroy();
    sqliteDB::Create(dbPath.c_str());
  }

  TempFolder folder;
  std::string dbPath = folder.file("UserData.db");
  MemoryFiles files;
};
