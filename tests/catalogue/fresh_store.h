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
 public:
  // Progress needs no catalogue: init's refusal of the missing one is set aside.
  static void initWithoutCatalogue(PuzzleBase& base) {
    ::testing::internal::CaptureStderr();
    base.init();
    ::testing::internal::GetCapturedStderr();
  }
  // A completion, with its save line set aside.
  static void save(PuzzleBase& base, int index, int stars, int moves, int64_t time, bool usedHint) {
    ::testing::internal::CaptureStdout();
    base.saveCompletePuzzle(index, stars, moves, time, usedHint);
    ::testing::internal::GetCapturedStdout();
  }

 protected:
  void SetUp() override {
    std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
    StoreFixture::SetUp();
  }

  MemoryFiles files;
};
