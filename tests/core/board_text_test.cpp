#include "core/board_text.h"

#include <gtest/gtest.h>

#include <random>

#include "tools/reference/random_positions.h"

namespace {

// Only an entry that is nothing but a line feed is dropped. One attached to a field stays there,
// as in "3\n", and an empty text still gives one empty entry.
TEST(BoardText, EntriesSkipLoneLineFeedsAndKeepOthers) {
  struct Case {
    std::string text;
    std::vector<BoardEntry> entries;
  };
  const Case cases[] = {
      {"0,2,1,1,2", {{"0", "2", "1", "1", "2"}}},
      {"0,2,1,1,2 3,0,0,0,3\n", {{"0", "2", "1", "1", "2"}, {"3", "0", "0", "0", "3\n"}}},
      {"0,2,1,1,2 \n", {{"0", "2", "1", "1", "2"}}},
      {"0,2,1,1,2  3", {{"0", "2", "1", "1", "2"}, {""}, {"3"}}},  // a doubled space is an empty entry
      {"", {{""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(boardEntries(c.text), c.entries) << "text \"" << c.text << "\"";
}

TEST(BoardText, BlocksTakeIdsFromEntryPositionsWithAtoiFields) {
  // The lone line feed is skipped and does not use up an id.
  const BlockList blocks = blocksOfBoardText("0,2,1,1,2 \n 3,0,0,0,3\n  +4x,-1,2,7");
  // Splitting at the spaces gives five pieces; without the lone line feed four remain, and they
  // get ids 1 to 4 in order.
  ASSERT_EQ(blocks.size(), 4u);
  auto at = blocks.begin();
  // Each declarator is complete before the next begins, so the four increments happen from left to
  // right.
  const Block cart = *at++, post = *at++, empty = *at++, odd = *at;
  EXPECT_EQ(cart.id, 1);
  EXPECT_TRUE(cart.horizontal);
  EXPECT_EQ(cart.kind, kKindCart);
  EXPECT_EQ(cart.row, 2);
  EXPECT_EQ(cart.col, 0);
  EXPECT_EQ(cart.length, 2);
  EXPECT_EQ(post.id, 2);
  EXPECT_FALSE(post.horizontal);
  EXPECT_EQ(post.kind, kKindBlock);
  EXPECT_EQ(post.col, 3);
  EXPECT_EQ(post.length, 3);  // "3\n" still reads as 3
  EXPECT_EQ(empty.id, 3);     // the empty entry between two spaces is a block of zeros
  EXPECT_EQ(empty.length, 0);
  EXPECT_EQ(odd.id, 4);
  EXPECT_EQ(odd.col, 4);  // "+4x": sign, digits, stop at the first non-digit
  EXPECT_EQ(odd.row, -1);
  EXPECT_FALSE(odd.horizontal);  // direction 2 is not 1
  EXPECT_EQ(odd.kind, kKindBlock);  // kind 7 is not 1
  EXPECT_EQ(odd.length, 0);  // the missing fifth field reads as 0
}

// Entries and fields count from 1. Entry 0 means the fault concerns the whole text, and field 0
// that it concerns the entry as a whole.
struct BadText {
  std::string text;
  int entry;
  int field;
  std::string says;  // a piece of the message
};

void expectFault(const std::optional<BoardTextError>& error, const BadText& c) {
  // The ASSERT leaves the function when there is no error, so the lines below never read through
  // an empty optional.
  ASSERT_TRUE(error.has_value()) << "accepted \"" << c.text << "\"";
  EXPECT_EQ(error->entry, c.entry) << c.text << ": " << error->describe();
  EXPECT_EQ(error->field, c.field) << c.text << ": " << error->describe();
  EXPECT_NE(error->message.find(c.says), std::string::npos) << c.text << ": " << error->describe();
}

TEST(BoardText, CheckNamesTheEntryAndFieldAtFault) {
  // Eighteen blocks that do not overlap, the most a board may hold. The trailing space lets a case
  // append a nineteenth.
  const std::string many = "0,2,1,1,2 0,0,0,0,2 1,0,0,0,2 2,0,0,0,2 3,0,0,0,2 4,0,0,0,2 5,0,0,0,2 "
                           "0,3,0,0,2 1,3,0,0,2 2,3,0,0,2 3,3,0,0,2 4,3,0,0,2 5,3,0,0,2 "
                           "2,2,1,0,2 4,2,1,0,2 0,5,1,0,2 2,5,1,0,2 4,5,1,0,2 ";
  // Where a block sticks out, the length is blamed and not the position: column 5 + length 2 = 7.
  // The nineteenth block also overlaps the one in column 1, yet the count is reported, so that
  // check comes first. A number too large for an int counts as not being a decimal integer.
  const BadText cases[] = {
      {"", 1, 0, "empty entry"},
      {"\n", 0, 0, "no block entries"},
      {" 0,2,1,1,2", 1, 0, "empty entry"},
      {"0,2,1,1,2 ", 2, 0, "empty entry"},
      {"0,2,1,1,2  3,0,0,0,3", 2, 0, "empty entry"},
      {"0,2,1,1,2 3,0,0,3", 2, 5, "missing"},
      {"0,2,1,1,2 3", 2, 2, "missing"},
      {"0,2,1,1,2,9", 1, 6, "extra"},
      {"0,2,1,1,2 3,0,0,0,3\n", 2, 5, "\"3\\n\" is not a decimal integer"},
      {"0,2,1,1,2 3,x,0,0,3", 2, 2, "\"x\""},
      {"0,2,1,1,2 3,\t0,0,0,3", 2, 2, "\"\\x090\" is not a decimal integer"},
      {"0,2,1,1,2 3,0,0,0,", 2, 5, "not a decimal integer"},
      {"0,2,1,1,2 3,0,0,0,99999999999", 2, 5, "not a decimal integer"},
      {"0,2,2,1,2", 1, 3, "horizontal"},
      {"0,2,1,2,2", 1, 4, "the cart"},
      {"6,2,1,1,2", 1, 1, "outside 0-5"},
      {"0,2,1,1,2 0,-1,0,0,2", 2, 2, "outside 0-5"},
      {"0,2,1,1,2 0,0,0,0,0", 2, 5, "less than 1"},
      {"5,2,1,1,2", 1, 5, "column 5 + length 2 > 6"},
      {"0,2,1,1,2 1,4,0,0,3", 2, 5, "row 4 + length 3 > 6"},
      {"0,2,1,1,2 3,0,0,0,3 0,1,0,0,2", 3, 0, "overlaps entry 1 at row 2, column 0"},
      {"0,2,1,1,2 3,0,0,0,3 2,0,1,0,2", 3, 0, "overlaps entry 2 at row 0, column 3"},
      {many + "1,1,1,0,2", 19, 0, "more than 18"},
      {"0,0,0,0,2", 0, 0, "no cart"},
      {"0,2,1,1,2 0,4,1,1,2", 2, 4, "entry 1 is the cart"},
  };
  for (const BadText& c : cases) expectFault(checkBoardText(c.text), c);
}

TEST(BoardText, CheckAcceptsWellFormedTexts) {
  const std::string good[] = {
      "0,2,1,1,2",
      "0,2,1,1,2 3,0,0,0,3",
      "0,2,1,1,2 3,0,0,0,3 \n",      // the game skips the lone line feed
      "4,2,1,1,2",                   // already won is still well formed
      "0,0,0,1,1 3,0,0,0,3",         // any cart shape that fits
      "0,2,1,1,2 -0,0,0,0,2 5,0,0,0,6",  // "-0" is a decimal integer
  };
  for (const std::string& text : good) {
    const auto error = checkBoardText(text);
    // googletest evaluates the streamed part only on failure, so describe() is not called on an
    // empty optional.
    EXPECT_FALSE(error.has_value()) << text << ": " << error->describe();
  }
}

// The game's own reading: what it cannot represent or play is refused.
TEST(BoardText, PlayableTextsAreThoseTheGameCanRepresentAndPlay) {
  const std::string eighteen = "0,2,1,1,2 0,0,0,0,2 1,0,0,0,2 2,0,0,0,2 3,0,0,0,2 4,0,0,0,2 5,0,0,0,2 "
                               "0,3,0,0,2 1,3,0,0,2 2,3,0,0,2 3,3,0,0,2 4,3,0,0,2 5,3,0,0,2 "
                               "2,2,1,0,2 4,2,1,0,2 0,5,1,0,2 2,5,1,0,2 4,5,1,0,2";
  const std::string accepted[] = {
      "0,2,1,1,2 3,0,0,0,3\n",        // the entry's last field reads as 3
      "0,2,1,1,2,9 3,0,0,0,3,x,y",     // fields past the fifth are ignored
      "+0,2,1,1,2 3x,0,0,0,3",         // a sign; digits up to the first other character
      "0,2,1,1,2 3,0,2,0,3",           // any direction but 1 is vertical
      "0,2,1,1,2 3,0,0,7,3",           // any kind but 1 is an ordinary block
      "0,2,1,1,2 3,0,0,0,3 \n",       // the lone line feed is skipped
      "0,2,1,1,2 3,2,1,1,2",           // a second cart: the first one is the cart
      "4,2,1,1,2",                     // already won: the cart drives out
      eighteen,
  };
  for (const std::string& text : accepted) {
    const auto error = checkPlayable(text);
    EXPECT_FALSE(error.has_value()) << text << ": " << error->describe();
  }
  const BadText refused[] = {
      {"", 1, 0, "empty entry"},
      {"\n", 0, 0, "no block entries"},
      {"0,2,1,1,2  3,0,0,0,3", 2, 0, "empty entry"},
      {"0,2,1,1,2 ", 2, 0, "empty entry"},
      {"0,2,1,1,2 3,0,0,3", 2, 5, "missing"},
      {"6,2,1,1,2", 1, 1, "outside 0-5"},
      {"0,2,1,1,2 3,0,0,0,99999999999", 2, 5, "runs off the board"},  // clamped, not wrapped to a small length
      {"0,2,1,1,2 3,4,0,0,3", 2, 5, "runs off the board"},
      {"0,2,1,1,2 3,0,0,0,0", 2, 5, "less than 1"},
      {"0,2,1,1,2 1,1,0,0,2", 2, 0, "overlaps entry 1"},
      {eighteen + " 1,1,1,0,2", 19, 0, "more than 18"},
      {"0,0,0,0,2 3,0,0,0,3", 0, 0, "no cart"},
      // Boards the game could hold but not play: no picture for the shape, or a cart that cannot leave.
      {"0,0,0,1,2 3,0,0,0,3", 1, 3, "the cart must be horizontal"},
      {"0,1,1,1,2 3,0,0,0,3", 1, 2, "the cart must be on row 2"},
      {"0,2,1,1,3 4,0,0,0,3", 1, 5, "the cart must be 2 long"},
      {"0,2,1,1,2 3,0,0,0,1", 2, 5, "a block must be 2 or 3 long"},
      {"0,2,1,1,2 0,5,1,0,6 3,0,0,0,3", 2, 5, "a block must be 2 or 3 long"},
      {"0,2,1,1,2 0,4,1,1,2 3,0,0,0,3", 2, 2, "the cart must be on row 2"},
  };
  for (const BadText& c : refused) expectFault(checkPlayable(c.text), c);
}

// A line far past what a board holds is split only as far as the first entry
// too many, and an entry only as far as its first field too many.
TEST(BoardText, SplittingStopsAtTheFirstEntryPastTheLimit) {
  std::string text = "0,2,1,1,2";
  for (int i = 0; i < 200000; ++i) text += " 3,0,0,0,3";
  const std::vector<BoardEntry> entries = boardEntries(text);
  EXPECT_EQ(entries.size(), size_t(kMaxBlocks + 1));
  expectFault(checkPlayable(text), BadText{"a long line", kMaxBlocks + 1, 0, "more than 18"});
  expectFault(checkBoardText(text), BadText{"a long line", kMaxBlocks + 1, 0, "more than 18"});

  const std::string commas = "0,2,1,1,2 3,0,0,0,3" + std::string(1000000, ',');
  const std::vector<BoardEntry> cut = boardEntries(commas);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1], (BoardEntry{"3", "0", "0", "0", "3", ""}));
  expectFault(checkBoardText(commas), BadText{"an entry of commas", 2, 6, "extra field"});
}

TEST(BoardText, LevelRulesAddCatalogueShapes) {
  // A level counts as already won when no block stands between the cart and the right edge. In the
  // last case the other block is in column 0, behind the cart, so it does not help.
  const BadText cases[] = {
      {"0,2,1,1,2 3,0,0,0,3 \n", 0, 0, "line feed"},
      {"0,2,1,1,2 3,0,0,0,3\n", 2, 5, "not a decimal integer"},  // the text check comes first
      {"0,0,0,1,2 3,0,0,0,3", 1, 3, "horizontal"},
      {"0,2,1,1,3 3,0,0,0,3", 1, 5, "2 long"},
      {"0,1,1,1,2 3,0,0,0,3", 1, 2, "exit row"},
      {"0,2,1,1,2 3,0,0,0,4", 2, 5, "2 or 3 long"},
      {"0,2,1,1,2 3,0,1,0,1", 2, 5, "2 or 3 long"},
      {"0,2,1,1,2", 0, 0, "already won"},
      {"2,2,1,1,2 0,0,0,0,3", 0, 0, "already won"},
  };
  for (const BadText& c : cases) expectFault(checkLevelRules(c.text), c);
  // The block in column 3 reaches down to row 2 and stands in the cart's way, so the level is not
  // won at the start.
  EXPECT_FALSE(checkLevelRules("0,2,1,1,2 3,0,0,0,3").has_value());
}

TEST(BoardText, CheckBlocksRejectsListsNoBoardCanHold) {
  struct Case {
    BlockList blocks;
    int entry;
    int field;
    std::string says;
  };
  // An id must fit the lowest byte of its packed word: 256 would spill into the row's byte. Ids
  // read from a text come from entry positions, so these faults can only be met in a list built by
  // hand.
  const Case cases[] = {
      {{Block{256, 2, 0, true, kKindCart, 2}}, 1, 0, "8 bits"},
      {{Block{-1, 2, 0, true, kKindCart, 2}}, 1, 0, "8 bits"},
      {{Block{1, 2, 0, true, kKindCart, 2}, Block{1, 0, 3, false, kKindBlock, 2}}, 2, 0, "repeats entry 1"},
      {{Block{1, 2, 0, true, 0, 2}}, 1, kFieldKind, "neither"},
  };
  // A list has no text to show, so its index in `cases`, found by pointer difference, names it in
  // a failure. This needs `c` to be a reference.
  for (const Case& c : cases) expectFault(checkBlocks(c.blocks), BadText{"list " + std::to_string(&c - cases), c.entry, c.field, c.says});
  // An empty list passes, although an empty text is refused.
  EXPECT_FALSE(checkBlocks({}).has_value());
}

// Messages quote what they found: on one line, and a hostile megabyte cut to its start.
TEST(BoardText, QuotedExcerptsStayShortAndOnOneLine) {
  const std::string two(199, 'x'), sevens(kExcerptBytes, '7');
  // Appended, not added: GCC 12 warns falsely on "..." + string (its bug 105329).
  auto quoted = [](const std::string& inner, const char* tail) { return std::string("\"").append(inner).append(tail); };
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"3x,0", "\"3x,0\""},
      {"a\nb\x01", "\"a\\nb\\x01\""},
      {sevens, quoted(sevens, "\"")},
      {std::string(1000000, '7'), quoted(sevens, "...\" (1000000 bytes)")},
      // A two-byte character across the cut is left out whole.
      {two + "\xc3\xa9" + two, quoted(two, "...\" (400 bytes)")},
  };
  for (const auto& c : cases) EXPECT_EQ(quotedExcerpt(c.text), c.quoted) << c.text.substr(0, 20);
}

// Fields 1 to 5 are given with their name, a field beyond them with its number only. Entry 0
// leaves just the message.
TEST(BoardText, DescribeSaysWhere) {
  EXPECT_EQ((BoardTextError{2, kFieldLength, "too long"}).describe(), "entry 2, field 5 (length): too long");
  EXPECT_EQ((BoardTextError{3, 6, "extra field"}).describe(), "entry 3, field 6: extra field");
  EXPECT_EQ((BoardTextError{4, kFieldNone, "overlaps"}).describe(), "entry 4: overlaps");
  EXPECT_EQ((BoardTextError{0, kFieldNone, "no cart"}).describe(), "no cart");
}

TEST(BoardText, FormatWritesColumnFirstAndReadsBack) {
  const BlockList blocks{Block{1, 2, 0, true, kKindCart, 2}, Block{2, 0, 3, false, kKindBlock, 3}};
  EXPECT_EQ(formatBoardText(blocks), "0,2,1,1,2 3,0,0,0,3");
  EXPECT_EQ(formatBoardText({}), "");
  // The fixed seed gives the same layouts on each run, so a failure can be repeated.
  std::mt19937 rng(11);
  for (int n = 0; n < 100; ++n) {
    const BlockList layout = randomLayout(rng, n % 15);
    const std::string text = formatBoardText(layout);
    EXPECT_FALSE(checkBoardText(text).has_value()) << text;
    // The text does not carry ids, which are numbered again from the entry positions. Ids and
    // order are part of a board's identity, so this holds only for layouts numbered from 1 in list
    // order.
    EXPECT_TRUE(renderBlocks(blocksOfBoardText(text)) == renderBlocks(layout)) << text;
  }
}

}  // namespace
