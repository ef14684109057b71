// Loading "Level/puzzles.json": the levels it gives, and faulty catalogues,
// which are refused with a log line and leave every level empty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/puzzle_base.h"
#include "tests/catalogue/fresh_store.h"

using ::testing::HasSubstr;

// Selects the level and checks that it has no catalogue data. `current` must point somewhere even
// then, because callers read progress through it; for an index inside the table that progress may
// well hold saved values.
static void expectEmptyLevel(PuzzleBase& base, int index) {
  base.getDataAtIndex(index);
  EXPECT_TRUE(base.boardEntries.empty()) << index;
  EXPECT_EQ(base.minmove, 0) << index;
  EXPECT_EQ(base.puzzleNumber, 0) << index;
  EXPECT_EQ(base.packNumber, 0) << index;
  ASSERT_NE(base.current, nullptr) << index;
}

// Ties a PuzzleBase to the in-memory files of the fixture. A test calls load once its store is
// prepared, since init reads the saved progress as well as the catalogue.
class Catalogue : public FreshStore {
 protected:
  // Initialises a fresh instance over `json`; returns what init said.
  bool load(const std::string& json) {
    files.files["Level/puzzles.json"] = json;
    return base.init();
  }
  // `files` belongs to the base class, so it is built before this member and destroyed after it,
  // and the pointer stays valid throughout. Construction comes before SetUp has made the store,
  // which is why init waits for load.
  PuzzleBase base{&files};
};

// Level 7 has its members in another order, an extra one, and numbers with a blank, a sign or a
// trailing letter: " 2x" reads as 2 and "+41 " as 41.
TEST_F(Catalogue, AWellFormedCatalogueGivesEachLevelsFields) {
  ASSERT_TRUE(load(catalogueJson(kLevelCount, [](int i) -> std::optional<std::string> {
    if (i == 7) return R"({"pack":" 2x","minmove":"-3","puzzle":"+41 ","board":"0,2,1,1,2 4,0,0,0,2","extra":[1]})";
    return std::nullopt;
  })));
  base.getDataAtIndex(kLevelCount - 1);
  EXPECT_EQ(base.puzzleNumber, kLevelCount);
  // For the last index, 24383, the generator gives 24383 % 40 + 1 = 24 moves and pack 24383 /
  // 10000 + 1 = 3.
  EXPECT_EQ(base.minmove, (kLevelCount - 1) % 40 + 1);
  EXPECT_EQ(base.packNumber, 3);
  // The address is compared, not the content: progress is the entry of the global table itself, so
  // a change to it is seen through either.
  EXPECT_EQ(base.current, &apprentice[kLevelCount - 1]);
  // The board is split at spaces into entries and at commas into fields, which stay strings.
  const std::vector<std::vector<std::string>> trivial = {{"0", "2", "1", "1", "2"}, {"3", "0", "0", "0", "3"}};
  EXPECT_EQ(base.boardEntries, trivial);

  base.getDataAtIndex(7);  // numbers read as atoi reads them; other members ignored
  EXPECT_EQ(base.puzzleNumber, 41);
  EXPECT_EQ(base.minmove, -3);
  EXPECT_EQ(base.packNumber, 2);
  EXPECT_EQ(base.boardEntries[1][0], "4");
  EXPECT_EQ(base.current, &apprentice[7]);
}

// In the raw string, \n is a JSON escape, so the decoded board ends in a space and a line feed.
// That third entry, a line feed alone, is dropped.
TEST_F(Catalogue, ATrailingLineFeedEntryMakesNoBlock) {
  ASSERT_TRUE(load(catalogueJson(kLevelCount, [](int i) -> std::optional<std::string> {
    if (i == 0) return R"({"board":"0,2,1,1,2 3,0,0,0,3 \n","puzzle":"1","minmove":"1","pack":"1"})";
    return std::nullopt;
  })));
  base.getDataAtIndex(0);
  ASSERT_EQ(base.boardEntries.size(), 2u);
  EXPECT_EQ(base.boardEntries[1].back(), "3");
}

// The game reads boards as the board-text reading does and refuses only what
// it cannot represent or play: none of these empties the catalogue.
TEST_F(Catalogue, BoardsReadAsTheGameReadsThem) {
  // Each case has a level index of its own, so a single catalogue serves them all. At index 3 the
  // line feed follows the last field without a space and therefore stays part of it. Signs,
  // trailing letters, a sixth field and a direction of 2 are likewise kept as written, not
  // normalised.
  const struct {
    int index;
    const char* board;
    std::vector<std::string> second;  // the fields of the second entry
  } cases[] = {
      {3, "0,2,1,1,2 3,0,0,0,3\\n", {"3", "0", "0", "0", "3\n"}},
      {4, "0,2,1,1,2 3,0,0,0,3,1", {"3", "0", "0", "0", "3", "1"}},
      {5, "0,2,1,1,2 +3,0,0,0,3", {"+3", "0", "0", "0", "3"}},
      {6, "0,2,1,1,2 3x,0,0,0,3", {"3x", "0", "0", "0", "3"}},
      {7, "0,2,1,1,2 3,0,2,0,3", {"3", "0", "2", "0", "3"}},
  };
  ASSERT_TRUE(load(catalogueJson(kLevelCount, [&](int i) -> std::optional<std::string> {
    for (const auto& c : cases) {
      if (c.index == i)
        return std::string("{\"board\":\"") + c.board + "\",\"puzzle\":\"1\",\"minmove\":\"2\",\"pack\":\"1\"}";
    }
    return std::nullopt;
  })));
  for (const auto& c : cases) {
    base.getDataAtIndex(c.index);
    ASSERT_EQ(base.boardEntries.size(), 2u) << c.board;
    EXPECT_EQ(base.boardEntries[1], c.second) << c.board;
  }
}

TEST_F(Catalogue, MoreLevelsThanNeededAreAccepted) {
  ASSERT_TRUE(load(catalogueJson(kLevelCount + 3)));
  // The catalogue does have an entry at this index, so it is the fixed level count, not the size
  // of the array, that sets the bound.
  expectEmptyLevel(base, kLevelCount);  // beyond the progress table: not a level of the game
}

TEST_F(Catalogue, IndicesOutsideTheCatalogueGiveTheEmptyLevel) {
  ASSERT_TRUE(load(catalogueJson(kLevelCount)));
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  for (int index : {-1, kLevelCount, -2147483647 - 1, 2147483647}) {
    expectEmptyLevel(base, index);
    // Progress outside the table is a blank record, not that of a neighbouring level.
    EXPECT_EQ(base.current->minMove, 0);
    EXPECT_FALSE(base.current->complete);
  }
}

// Nineteen entries: the count is refused before where they stand.
const std::string kNineteenBlocks =
    "0,2,1,1,2 0,0,0,0,2 1,0,0,0,2 2,0,0,0,2 3,0,0,0,2 4,0,0,0,2 5,0,0,0,2 0,3,0,0,2 1,3,0,0,2 2,3,0,0,2 "
    "3,3,0,0,2 4,3,0,0,2 5,3,0,0,2 2,2,1,0,2 4,2,1,0,2 0,5,1,0,2 2,5,1,0,2 4,5,1,0,2 1,1,1,0,2";

// Makes one catalogue per fault and checks the logged reason. Levels are numbered from 0 in the
// log, entries and fields from 1: "3,0,0" as second entry lacks its fourth field, hence "entry 2,
// field 4".
TEST_F(Catalogue, FaultyCataloguesAreRefusedWithALogLine) {
  // A complete catalogue in which only level `bad` has the given text, so the refusal can come
  // from nothing else.
  auto levelAt = [](int bad, std::string text) {
    return catalogueJson(kLevelCount, [=](int i) { return i == bad ? std::optional<std::string>(text) : std::nullopt; });
  };
  // `value` is the whole member, name included, and stands in for the member called `name`. This
  // lets a case rename a member as well as give it a wrong value: "Pack" in place of "pack" shows
  // that names are matched by exact case.
  auto withMember = [&](int bad, const std::string& name, const std::string& value) {
    std::string object = "{";
    for (const char* member : {"board", "puzzle", "minmove", "pack"}) {
      const bool replaced = name == member;
      // Longer than the opening brace means that a member is already there, so a comma is due.
      if (object.size() > 1) object += ",";
      object += replaced ? value : std::string("\"") + member + "\":\"" + (member == std::string("board") ? kTrivialBoard : "1") + "\"";
    }
    return levelAt(bad, object + "}");
  };
  struct Case {
    const char* what;
    std::optional<std::string> json;  // nullopt: no file at all
    const char* logged;
  };
  // Offsets count bytes from 0: in "[1,]" the bracket after the comma is at 3. The million open
  // brackets must be read to their end, offset 1000000, without exhausting the stack. In the
  // overlapping board the cart covers columns 0 and 1 of row 2, and the vertical block in column 1
  // covers rows 1 and 2, so they share a cell. The first eighteen entries of the nineteen-block
  // board already fill all 36 cells, 18 × 2, so a nineteenth could only overlap.
  const Case cases[] = {
      {"missing file", std::nullopt, "Level/puzzles.json: missing or unreadable"},
      {"empty file", "", "invalid JSON at offset 0"},
      {"broken JSON", "[{\"board\": ]", "invalid JSON at offset 11"},
      {"trailing comma", "[1,]", "invalid JSON at offset 3"},
      {"comment", "// levels\n[]", "invalid JSON at offset 0"},
      {"deep nesting", std::string(1000000, '['), "invalid JSON at offset 1000000"},
      {"not an array", "{\"board\":\"0,2,1,1,2\"}", "the top level is not an array"},
      {"too few levels", catalogueJson(kLevelCount - 1), "holds 24383 levels, fewer than 24384"},
      {"level not an object", levelAt(123, "\"0,2,1,1,2\""), "level index 123 is not an object"},
      {"no board", withMember(5, "board", "\"boards\":\"0,2,1,1,2\""), "level index 5 has no member \"board\""},
      {"no puzzle", withMember(6, "puzzle", "\"puzzl\":\"1\""), "level index 6 has no member \"puzzle\""},
      {"no minmove", withMember(24383, "minmove", "\"other\":\"1\""), "level index 24383 has no member \"minmove\""},
      {"no pack", withMember(0, "pack", "\"Pack\":\"1\""), "level index 0 has no member \"pack\""},
      {"number, not string", withMember(9, "minmove", "\"minmove\":12"), "level index 9 member \"minmove\" is not a string"},
      {"null board", withMember(9, "board", "\"board\":null"), "level index 9 member \"board\" is not a string"},
      {"short entry", withMember(44, "board", "\"board\":\"0,2,1,1,2 3,0,0\""), "level index 44 malformed board text, entry 2, field 4"},
      {"doubled space", withMember(45, "board", "\"board\":\"0,2,1,1,2  3,0,0,0,3\""), "level index 45 malformed board text, entry 2"},
      {"empty board", withMember(46, "board", "\"board\":\"\""), "level index 46 malformed board text"},
      {"off the board", withMember(47, "board", "\"board\":\"0,2,1,1,2 3,5,0,0,3\""), "level index 47 malformed board text, entry 2"},
      {"overlapping", withMember(48, "board", "\"board\":\"0,2,1,1,2 1,1,0,0,2\""), "level index 48 malformed board text, entry 2: overlaps"},
      {"no cart", withMember(49, "board", "\"board\":\"3,0,0,0,3\""), "level index 49 malformed board text, no cart"},
      {"more than 18 blocks", withMember(50, "board", "\"board\":\"" + kNineteenBlocks + "\""),
       "level index 50 malformed board text, entry 19: more than 18 blocks"},
      // Boards the game holds but cannot play: shapes without a picture, a cart that cannot leave.
      {"one-cell block", withMember(51, "board", "\"board\":\"0,2,1,1,2 3,2,0,0,1\""),
       "level index 51 malformed board text, entry 2, field 5 (length): a block must be 2 or 3 long"},
      {"six-cell block", withMember(52, "board", "\"board\":\"0,2,1,1,2 3,0,0,0,3 0,5,1,0,6\""),
       "level index 52 malformed board text, entry 3, field 5 (length): a block must be 2 or 3 long"},
      {"vertical cart", withMember(53, "board", "\"board\":\"0,1,0,1,2 3,0,0,0,3\""),
       "level index 53 malformed board text, entry 1, field 3 (direction): the cart must be horizontal"},
      {"cart off the exit row", withMember(54, "board", "\"board\":\"0,3,1,1,2 3,3,0,0,3\""),
       "level index 54 malformed board text, entry 1, field 2 (row): the cart must be on row 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The progress table is global and the files belong to the fixture, so both are cleared to
    // keep one case from leaking into the next.
    std::fill(std::begin(apprentice), std::end(apprentice), LevelProgress());
    files.files.clear();
    // No json leaves the map empty, which makes the file missing; an empty string makes a file
    // without content, a different fault.
    if (c.json) files.files["Level/puzzles.json"] = *c.json;
    // A new instance for each case, so empty levels cannot be left over from an earlier refusal.
    PuzzleBase faulty(&files);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(faulty.init());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr(c.logged));
    EXPECT_THAT(log, HasSubstr("Level/puzzles.json"));
    // Exactly one line: the first fault ends the reading and is the only one reported.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(faulty.packs.size(), 3u);  // progress still loads
    // One bad level empties the well-formed ones too: with the fault at index 123, levels 0 and 5
    // are still empty.
    for (int index : {0, 5, kLevelCount - 1, kLevelCount, -1}) expectEmptyLevel(faulty, index);
  }
}

TEST_F(Catalogue, ARefusedCatalogueStillGivesTheSavedProgress) {
  // Keys count levels from 1, so Level_3 is index 2. They are written before load because init
  // reads the stars and the completion.
  sqliteDB::Share()->setIntegerForKey("Level_3_stars", 2);
  sqliteDB::Share()->setBoolForKey("Level_3_complete", true);
  sqliteDB::Share()->setIntegerForKey("Level_3_min_move", 17);
  ::testing::internal::CaptureStderr();
  // An array with no levels is valid JSON but holds too few, so it is refused.
  EXPECT_FALSE(load("[]"));
  ::testing::internal::GetCapturedStderr();
  base.getDataAtIndex(2);
  EXPECT_TRUE(base.boardEntries.empty());
  EXPECT_EQ(base.current, &apprentice[2]);
  // The min_move key is not among those read at start-up, yet its value must be in `current` once
  // the level is selected.
  EXPECT_EQ(base.current->minMove, 17);
  // Level 3 is the only one with stars, so the first pack's total is its 2.
  EXPECT_EQ(base.packs[0].getStarCount(), 2);
}

TEST(PuzzleBaseSingleton, ComesFromTheGivenSourceAndTheWritableFolder) {
  static MemoryFiles files;  // the singleton outlives the test
  files.files["Level/puzzles.json"] = catalogueJson(kLevelCount);
  TempFolder folder;
  // The old store is dropped before the folder is set, so that the next one opens in the temporary
  // folder. The file source, too, must be in place before the first getInstance, which runs init.
  sqliteDB::Destroy();
  sqliteDB::setWritableFolder(folder.path());
  PuzzleBase::setFileSource(&files);
  PuzzleBase* instance = PuzzleBase::getInstance();
  EXPECT_EQ(PuzzleBase::getInstance(), instance);
  instance->getDataAtIndex(3);
  EXPECT_EQ(instance->puzzleNumber, 4);  // init ran on the given source
  EXPECT_EQ(instance->packs.size(), 3u);
  // A save through the singleton must reach the store in the chosen folder, which the database
  // file below proves.
  instance->saveTotalHint(8);
  EXPECT_TRUE(std::filesystem::exists(folder.file("UserData.db")));
  // Let go while `folder` still exists; the settings after it put back the defaults for whatever
  // runs next in this process.
  sqliteDB::Destroy();
  sqliteDB::setWritableFolder("");
  PuzzleBase::setFileSource(nullptr);
}
