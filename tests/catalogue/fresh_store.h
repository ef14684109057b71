// Each catalogue test starts from a fresh player: an empty store of its own
// and a zeroed progress table.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/puzzle_base.h"
#include "tests/catalogue/catalogue_fixture.h"
#include "tests/storage/store_fixture.h"

class FreshStore : public StoreFixture {
 protected:
  void SetUp() override {
    std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
    StoreFixture::SetUp();
  }

  MemoryFiles files;
};
