// Progress: what a completion records in memory and in the store, the pack
// summaries over apprentice, and the few single keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "core/puzzle_base.h"
#include "db_passphrase.h"
#include "tests/catalogue/fresh_store.h"
#include "tests/storage/damaged_pages.h"
#include "tests/storage/raw_db.h"

// Fixture for a PuzzleBase already initialised on a fresh store. The level table apprentice is
// global rather than part of base, so a second instance made in a test loads into the same table
// and replaces what the first one put there.
class Progress : public FreshStore {
 protected:
  void SetUp() override {
    // The test framework calls just the most derived SetUp, so without this call the inherited
    // set-up would not run at all.
    FreshStore::SetUp();
    initWithoutCatalogue(base);
  }
  // What the file holds, through a connection of its own (opened once: keying costs).
  std::string storedValue(const std::string& key) {
    // The second connection sees what has been committed to the file, so a matching value shows
    // that a save got there and is not merely pending on the game's own connection.
    if (!raw_) raw_ = std::make_unique<RawDb>(path);
    // The marker keeps a key that was not written apart from one stored as 0 or as an empty text.
    return raw_->value(key).value_or("<missing>");
  }
  void save(int index, int stars, int moves, int64_t time, bool usedHint) {
    // The qualified name is needed: this method hides the inherited one, so a plain save(base,
    // ...) would not compile.
    FreshStore::save(base, index, stars, moves, time, usedHint);
  }

  PuzzleBase base{&files};
  std::unique_ptr<RawDb> raw_;
};

TEST_F(Progress, AFreshPlayerHasNothingDone) {
  // Last indices count over the whole table, not within a pack, so a pack with nothing done
  // answers its own first index: 10000 for the second, not 0.
  const int lastIndex[] = {0, 10000, 20000};
  ASSERT_EQ(base.packs.size(), 3u);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(base.packs[p].first, kPackBoundaries[p]);
    EXPECT_EQ(base.packs[p].last, kPackBoundaries[p + 1] - 1);
    EXPECT_EQ(base.packs[p].getStarCount(), 0);
    EXPECT_EQ(base.packs[p].getCompletedCount(), 0);
    EXPECT_EQ(base.packs[p].getLastIndex(), lastIndex[p]);
    EXPECT_EQ(base.packs[p].hintsCount, 0);
    EXPECT_EQ(base.packs[p].playTime, 0);
  }
  EXPECT_EQ(base.getTotalHint(), 5);
  EXPECT_EQ(base.getCurrentLevel(), 0);
  EXPECT_EQ(base.current, nullptr);
}

TEST_F(Progress, PackIndicesFollowTheBoundaries) {
  // Both sides of each boundary: a boundary belongs to the pack it opens, so 9999 is in pack 0 and
  // 10000 in pack 1. The final boundary, 24384, is already past the table and gives -1, as a
  // negative index does.
  const std::pair<int, int> cases[] = {{0, 0}, {9999, 0}, {10000, 1}, {19999, 1}, {20000, 2}, {24383, 2}, {24384, -1}, {-1, -1}};
  for (auto [index, pack] : cases) EXPECT_EQ(base.getPackIndex(index), pack) << index;
  for (const LevelData& pack : base.packs) {
    EXPECT_TRUE(pack.inLevel(pack.first));
    EXPECT_TRUE(pack.inLevel(pack.last));
    EXPECT_FALSE(pack.inLevel(pack.first - 1));
    EXPECT_FALSE(pack.inLevel(pack.last + 1));
  }
}

TEST_F(Progress, CompletionsKeepTheBestMovesAndFeedThePackStatistics) {
  struct Step {
    int stars, moves;
    int64_t time;
    bool usedHint;
    int minMove;  // then expected
    int64_t bestTime, playTime;
    int hints;
  };
  // Play time sums the completions made without a hint: 40, then still 40 because the 30 was a
  // hinted one, then 40 + 55 = 95 and 95 + 10 = 105. The best time belongs to the completion with
  // the fewest moves, so 55 replaces 40 although it is slower.
  const Step steps[] = {
      {3, 20, 40, false, 20, 40, 40, 0},
      {1, 20, 30, true, 20, 40, 40, 1},   // equal moves, faster: the record stays
      {2, 18, 55, false, 18, 55, 95, 1},  // fewer moves: a new record
      {0, 25, 10, false, 18, 55, 105, 1},  // stars always follow the last completion
  };
  for (const Step& s : steps) {
    save(5, s.stars, s.moves, s.time, s.usedHint);
    SCOPED_TRACE(s.moves);
    EXPECT_EQ(apprentice[5].stars, s.stars);
    EXPECT_TRUE(apprentice[5].complete);
    EXPECT_EQ(apprentice[5].minMove, s.minMove);
    EXPECT_EQ(apprentice[5].time, s.bestTime);
    EXPECT_EQ(base.packs[0].playTime, s.playTime);
    EXPECT_EQ(base.packs[0].hintsCount, s.hints);
    // Stored keys count from one where indices count from zero: index 5 is kept under Level_6, and
    // pack 0 under play_time1 and hints_count1.
    EXPECT_EQ(storedValue("Level_6_stars"), std::to_string(s.stars));
    EXPECT_EQ(storedValue("Level_6_complete"), "1");
    EXPECT_EQ(storedValue("Level_6_min_move"), std::to_string(s.minMove));
    EXPECT_EQ(storedValue("Level_6_time"), std::to_string(s.bestTime));
    EXPECT_EQ(storedValue("play_time1"), std::to_string(s.playTime));
    EXPECT_EQ(storedValue("hints_count1"), std::to_string(s.hints));
  }
  EXPECT_EQ(base.packs[1].playTime + base.packs[2].playTime + base.packs[1].hintsCount, 0);
  // A completion writes the keys of its own pack alone; the second pack has no row at all, not a
  // row holding 0.
  EXPECT_EQ(storedValue("play_time2"), "<missing>");
}

TEST_F(Progress, AFreshInstanceReadsBackWhatWasSaved) {
  save(0, 3, 12, 30, false);
  save(24383, 2, 40, 90, true);
  base.saveCurrentLevel(24383);
  base.saveTotalHint(11);
  // The table still holds what the two saves left in it. Blanking it means that the values checked
  // below can come only from the file.
  std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
  reopen();
  PuzzleBase again(&files);
  initWithoutCatalogue(again);
  EXPECT_EQ(apprentice[24383].stars, 2);  // start-up reads stars and completion only
  EXPECT_TRUE(apprentice[24383].complete);
  EXPECT_EQ(apprentice[24383].minMove, 0);
  EXPECT_EQ(again.packs[0].playTime, 30);
  EXPECT_EQ(again.packs[2].hintsCount, 1);
  EXPECT_EQ(again.packs[2].getStarCount(), 2);
  // This call fetches the rest of the record, the moves and time that start-up leaves at 0, and
  // points current at the level.
  again.getDataAtIndex(0);
  EXPECT_EQ(again.current->minMove, 12);
  EXPECT_EQ(again.current->time, 30);
  EXPECT_EQ(again.current->stars, 3);
  EXPECT_EQ(again.getCurrentLevel(), 24383);
  EXPECT_EQ(again.getTotalHint(), 11);
}

TEST_F(Progress, StartUpReadsStoredTextsAsSingleReadsDo) {
  {
    RawDb raw(path);
    const std::pair<const char*, const char*> planted[] = {
        {"Level_1_stars", "010"}, {"Level_1_complete", "true"}, {"Level_2_stars", "2x"}, {"Level_2_complete", "1"},
        {"Level_3_stars", ""},    {"Level_3_complete", "11"},   {"hints_count2", "0x10"}, {"play_time3", "-7"}};
    for (auto [key, text] : planted) ASSERT_TRUE(raw.putText(key, text));
  }
  // The fixture's instance was initialised before these rows were planted, so another one has to
  // go through start-up to read them.
  PuzzleBase again(&files);
  initWithoutCatalogue(again);
  for (int n = 1; n <= 3; ++n) {
    const std::string level = "Level_" + std::to_string(n);
    // The single read is the yardstick, which also covers texts with no fixed value expected
    // below, such as the empty one and "11".
    EXPECT_EQ(apprentice[n - 1].stars, sqliteDB::Share()->getIntegerForKey((level + "_stars").c_str(), 0)) << n;
    EXPECT_EQ(apprentice[n - 1].complete, sqliteDB::Share()->getBoolForKey((level + "_complete").c_str(), false)) << n;
  }
  // Integers follow C notation: "010" is octal and gives 8, "0x10" gives 16, and "2x" gives 2
  // because reading stops at the x. The word "true" does not count as a true flag, while "1" does.
  EXPECT_EQ(apprentice[0].stars, 8);
  EXPECT_FALSE(apprentice[0].complete);
  EXPECT_EQ(apprentice[1].stars, 2);
  EXPECT_TRUE(apprentice[1].complete);
  EXPECT_EQ(again.packs[1].hintsCount, 16);
  EXPECT_EQ(again.packs[2].playTime, -7);
}

TEST_F(Progress, ADamagedFileStillGivesWhatSingleReadsFind) {
  {
    // One transaction turns 3000 inserts into a single commit; otherwise SQLite would commit each
    // one by itself.
    sqliteDB::Transaction fill(sqliteDB::Share());
    for (int n = 1; n <= 3000; ++n) sqliteDB::Share()->setIntegerForKey(("Level_" + std::to_string(n) + "_stars").c_str(), 2);
    ASSERT_TRUE(fill.commit());
  }
  // The connection is closed before the file is altered and a new one opened after, so no page
  // cached earlier can answer for a damaged one.
  sqliteDB::Destroy();
  scrambleSecondHalf(path);
  sqliteDB::Create(path.c_str());
  loadProgress(sqliteDB::Share());
  int found = 0;
  for (int n = 1; n <= 3000; ++n) {
    const int single = sqliteDB::Share()->getIntegerForKey(("Level_" + std::to_string(n) + "_stars").c_str(), 0);
    ASSERT_EQ(apprentice[n - 1].stars, single) << n;
    found += single == 2;
  }
  // Some rows sit behind the damage and some do not; a pass alone would miss the latter.
  EXPECT_GT(found, 0);
  EXPECT_LT(found, 3000);
}

// The root page of the key index damaged: every row still reads from the
// table, so the game has the player's progress, the current level, the hint
// total and a level's record included, and not a new player's.
TEST_F(Progress, ADamagedKeyIndexStillGivesThePlayersProgress) {
  {
    sqliteDB::Transaction fill(sqliteDB::Share());
    for (int n = 1; n <= 3000; ++n) sqliteDB::Share()->setIntegerForKey(("Level_" + std::to_string(n) + "_stars").c_str(), 2);
    sqliteDB::Share()->setIntegerForKey("Level_7_min_move", 12);
    base.saveCurrentLevel(151);
    base.saveTotalHint(42);
    ASSERT_TRUE(fill.commit());
  }
  // SQLite gives this name to the index it makes itself for a table's first unique or primary key.
  // Its page number has to be looked up now, while the file is still whole.
  const std::optional<std::string> indexRoot =
      RawDb(path).text("select rootpage from sqlite_master where name = 'sqlite_autoindex_valDB_1'");
  ASSERT_TRUE(indexRoot);
  sqliteDB::Destroy();
  scramblePage(path, size_t(std::stoul(*indexRoot)));
  // Proves that the damage took effect. If a look-up by key still worked, the checks below would
  // pass without the table ever being read in its place.
  ASSERT_EQ(RawDb(path).value("hint"), std::nullopt) << "a look-up through the index still works";
  sqliteDB::Create(path.c_str());
  PuzzleBase again(&files);
  initWithoutCatalogue(again);
  EXPECT_FALSE(sqliteDB::Share()->isUnreadable());
  for (int n = 1; n <= 3000; ++n) ASSERT_EQ(apprentice[n - 1].stars, 2) << n;
  EXPECT_EQ(again.getCurrentLevel(), 151);
  EXPECT_EQ(again.getTotalHint(), 42);
  again.getDataAtIndex(6);
  EXPECT_EQ(again.current->stars, 2);
  EXPECT_EQ(again.current->minMove, 12);
}

TEST_F(Progress, TimesAreStoredAsTheirLow32Bits) {
  // 2^32 + 7 needs 33 bits. Memory keeps the full value, while the stored text is what remains of
  // the low 32 bits, 7.
  const int64_t longTime = (int64_t(1) << 32) + 7;
  save(10, 1, 5, longTime, false);
  EXPECT_EQ(apprentice[10].time, longTime);
  EXPECT_EQ(base.packs[0].playTime, longTime);
  EXPECT_EQ(storedValue("Level_11_time"), "7");
  EXPECT_EQ(storedValue("play_time1"), "7");
}

TEST_F(Progress, ASaveIsTimedOnStandardOutput) {
  ::testing::internal::CaptureStdout();
  base.saveCompletePuzzle(1, 1, 9, 9, false);
  const std::string line = ::testing::internal::GetCapturedStdout();
  const std::string head = "save data puzzle in ", tail = " second\n";
  // The strict comparison leaves at least one character for the number, and keeps the unsigned
  // subtraction further down from wrapping round on a short line.
  ASSERT_GT(line.size(), head.size() + tail.size()) << line;
  EXPECT_EQ(line.substr(0, head.size()), head);
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
  const std::string seconds = line.substr(head.size(), line.size() - head.size() - tail.size());
  char* end = nullptr;
  const float value = std::strtof(seconds.c_str(), &end);
  EXPECT_EQ(*end, '\0') << seconds;  // one number, nothing else
  EXPECT_GE(value, 0.0f);
}

// The store says why a completion was not kept, and the save line is not
// printed as if it had been.
TEST_F(Progress, AFailedSaveIsLoggedWithItsKeyAndPrintsNoSaveLine) {
  using Holder = std::unique_ptr<RawDb>;
  struct Case {
    const char* what;
    // Spoils the closed store's file; a connection it returns keeps its lock through the save.
    std::function<Holder(const std::string&)> spoil;
    const char* logged;
  };
  const Case cases[] = {
      {"a trigger refuses every write",
       [](const std::string& file) {
         // The trigger lets the file open normally and refuses the first insert, so the logged key
         // is the first one a completion writes.
         RawDb(file).exec("create trigger refuse before insert on valDB begin select raise(abort, 'refused'); end");
         return Holder();
       },
       "[sqliteDB] cannot save \"Level_2_stars\": refused\n"},
      {"a file that is no database",
       [](const std::string& file) {
         std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
         return Holder();
       },
       "[sqliteDB] cannot save \"Level_2_stars\": file is encrypted or is not a database\n"},
      {"another connection holds the write lock",
       [](const std::string& file) {
         auto holder = std::make_unique<RawDb>(file);
         EXPECT_TRUE(holder->exec("begin exclusive"));
         return holder;
       },
       "[sqliteDB] cannot save \"Level_2_stars\": database is locked\n"},
      {"a reader keeps the commit from taking its lock",
       [](const std::string& file) {
         auto holder = std::make_unique<RawDb>(file);
         EXPECT_TRUE(holder->exec("begin"));
         // A plain begin takes no lock; this read takes a shared one and holds it while the
         // transaction is open. The save can then make its six writes, four level keys and two
         // pack keys, and fails only when the commit needs the file to itself.
         EXPECT_TRUE(holder->text("select count(*) from valDB"));
         return holder;
       },
       "[sqliteDB] cannot commit 6 writes from \"Level_2_stars\" on: database is locked\n"},
  };
  ShortBusyTimeout brief;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sqliteDB::Destroy();
    // A trigger or overwritten contents would otherwise carry over into the next case.
    std::filesystem::remove(path);
    reopen();  // a fresh file with its table
    sqliteDB::Destroy();
    Holder holder = c.spoil(path);
    reopen();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    base.saveCompletePuzzle(1, 2, 9, 30, false);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(errors, c.logged);
    EXPECT_EQ(errors.find(kDbPassphrase), std::string::npos);
    // The lock has to go before the read-back: under an exclusive lock the read would fail and
    // give the default, which would look like a completion that was not kept.
    holder.reset();
    EXPECT_EQ(db->getStringForKey("Level_2_stars", "<missing>"), "<missing>");
  }
}

TEST_F(Progress, ASaveOutsideTheTableSavesNothing) {
  for (int index : {-1, kLevelCount}) {
    ::testing::internal::CaptureStderr();
    save(index, 3, 10, 10, false);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("nothing saved"));
  }
  // An empty table shows that neither level keys nor pack keys were written.
  EXPECT_EQ(RawDb(path).text("select count(*) from valDB"), "0");
  EXPECT_EQ(base.packs[0].playTime + base.packs[2].playTime, 0);
}

TEST_F(Progress, ZeroStarCompletionsCountAsNotDone) {
  save(3, 0, 10, 10, false);
  EXPECT_TRUE(apprentice[3].complete);
  EXPECT_EQ(base.packs[0].getCompletedCount(), 0);
  EXPECT_EQ(base.packs[0].getLastIndex(), 0);
  for (int i = 0; i < 3; ++i) save(i, 2, 10, 10, false);
  // Index 3 is marked complete but has no stars, so it is still the first level not done once 0 to
  // 2 are.
  EXPECT_EQ(base.packs[0].getLastIndex(), 3);
  EXPECT_EQ(base.packs[0].getCompletedCount(), 3);
  EXPECT_EQ(base.packs[0].getStarCount(), 6);
}

TEST_F(Progress, PackSummariesScanOnlyTheirOwnRange) {
  for (int i = 10000; i < 10010; ++i) apprentice[i] = {1, true, 0, 0};
  apprentice[10005] = {2, false, 0, 0};  // stars without completion: counted as stars, not as done
  apprentice[9999] = apprentice[10010] = {3, true, 0, 0};
  const LevelData& pack = base.packs[1];
  EXPECT_EQ(pack.getLastIndex(), 10005);
  // Done takes both the flag and a star. Of the ten levels set from 10000 on, 10005 lacks the
  // flag, which leaves nine, and 10010 makes ten. Level 9999 lies in the pack before and adds
  // nothing.
  EXPECT_EQ(pack.getCompletedCount(), 9 + 1);
  EXPECT_EQ(pack.getStarCount(), 9 + 2 + 3);
  for (int i = 20000; i < kLevelCount; ++i) apprentice[i] = {1, true, 0, 0};
  EXPECT_EQ(base.packs[2].getLastIndex(), 24383);  // everything done: the last level
  EXPECT_EQ(base.packs[2].getCompletedCount(), 4384);
}

TEST(LevelDataRange, EmptyAndOutOfTableRangesAreSafe) {
  struct Case {
    LevelData pack;
    int lastIndex;
  };
  // With each level done and worth one star, a scan that strayed outside its pack but inside the
  // table would show up as a count above 0.
  std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress{1, true, 0, 0});
  // A range with no level left to do answers its own last index, even where that index is not in
  // the table.
  const Case cases[] = {
      {{5, 4, 0, 0}, 4},                       // first > last
      {{-10, -1, 0, 0}, -1},                   // wholly before the table
      {{kLevelCount, kLevelCount + 9, 0, 0}, kLevelCount + 9},  // wholly after it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pack.getLastIndex(), c.lastIndex) << c.pack.first;
    EXPECT_EQ(c.pack.getStarCount(), 0) << c.pack.first;
    EXPECT_EQ(c.pack.getCompletedCount(), 0) << c.pack.first;
  }
  // Eight indices, of which only the first two are in the table, at one star each.
  const LevelData straddling{kLevelCount - 2, kLevelCount + 5, 0, 0};
  EXPECT_EQ(straddling.getStarCount(), 2);
  // The table outlives the test, so it is blanked again for tests that run later in the same
  // process.
  std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
}
