/*
 * Pins down the board model: how text is split, how a block list becomes a Board of 36 cells plus
 * one packed word per block, how it is drawn, and how a move changes a block. Several tests take
 * the list from cartAndPost(), render it and compare cells and packed words, or send it through
 * drawn() to compare the whole printed picture. The tests share no state, so their order does not
 * matter.
 */
#include "core/board.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The two-block list of the board model's own examples: a cart on the exit row
// and a vertical three-block in column 3.
BlockList cartAndPost() {
  // Block's fields run id, row, column, horizontal, kind, length: row comes before column.
  return {Block{1, 2, 0, true, kKindCart, 2}, Block{2, 0, 3, false, kKindBlock, 3}};
}

std::string drawn(const BlockList& blocks) {
  std::ostringstream out;
  printBoard(blocks, out);
  return out.str();
}

TEST(Split, KeepsEveryPieceBetweenDelimiters) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  // n delimiters give n + 1 pieces: "a  b " holds three spaces and so yields four pieces, two of
  // them empty, and the empty text still yields one.
  const Case cases[] = {
      {"", {""}},
      {"a b", {"a", "b"}},
      {"a  b ", {"a", "", "b", ""}},
      {" ", {"", ""}},
      {"abc", {"abc"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    split(pieces, c.text, ' ');
    EXPECT_EQ(pieces, c.pieces) << "text \"" << c.text << "\"";
  }
}

TEST(Split, AppendsWithoutClearing) {
  std::vector<std::string> pieces{"kept"};
  split(pieces, "1,2", ',');
  EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "1", "2"}));
}

TEST(RenderBlocks, FillsCellsByKindAndPacksBlocksInListOrder) {
  const Board b = renderBlocks(cartAndPost());
  for (int i = 0; i < 36; ++i) {
    const int expected = (i == 12 || i == 13) ? kKindCart : (i == 3 || i == 9 || i == 15) ? kKindBlock : 0;
    EXPECT_EQ(b.cells[i], expected) << "cell " << i;
  }
  // A packed word is id + row * 256 + column * 65536: the cart has id 1 on row 2, the post id 2 in
  // column 3.
  EXPECT_EQ(b.blocks[0], 1 + 2 * 256);
  EXPECT_EQ(b.blocks[1], 2 + 3 * 65536);
  for (int i = 2; i < kMaxBlocks; ++i) EXPECT_EQ(b.blocks[i], 0) << "slot " << i;
}

TEST(RenderBlocks, ListOrderIsPartOfTheIdentity) {
  BlockList swapped = cartAndPost();
  swapped.reverse();
  const Board a = renderBlocks(cartAndPost()), b = renderBlocks(swapped);
  EXPECT_EQ(std::memcmp(a.cells, b.cells, sizeof a.cells), 0);
  // Both lists fill the same cells, but the two packed words trade slots, so equality and order
  // must both tell the boards apart.
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a < b || b < a);
}

TEST(RenderBlocks, OrdersByBlocksAsUnsignedBytes) {
  // Same cells, one packed word apart: column 1 against column 0 of block 1.
  BlockList left{Block{1, 0, 0, true, kKindBlock, 2}}, right{Block{1, 0, 1, true, kKindBlock, 2}};
  // The packed words are 1 for column 0 and 1 + 65536 for column 1, so the lower column sorts
  // first.
  const Board a = renderBlocks(left), b = renderBlocks(right);
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  BlockList moved = right;
  moved.front().col = 0;
  EXPECT_TRUE(renderBlocks(moved) == a);
}

TEST(RenderBlocks, StrayBlocksStayInsideTheArrays) {
  BlockList stray{Block{1, 5, 5, false, kKindBlock, 3}, Block{2, -4, 0, true, kKindBlock, 2}};
  for (int i = 0; i < 30; ++i) stray.push_back(Block{3 + i, 0, 0, true, kKindBlock, 1});
  const Board b = renderBlocks(stray);
  EXPECT_EQ(b.cells[35], kKindBlock);  // the part inside the grid is drawn
  EXPECT_EQ(b.blocks[kMaxBlocks - 1], 3 + 15);  // the 18th block; later ones do not fit
  // Drawn, only the cell of block 1 (B) inside the grid shows; the blocks on
  // (0, 0) end with id 32, which has no letter.
  const std::string blank = "|                  |\n";
  EXPECT_EQ(drawn(stray), "+------------------+\n" + blank + blank + "|                   \n" + blank + blank +
                              "|               BB |\n|\b+------------------+\n");
}

TEST(PrintBoard, DrawsTheFrameWithTheExitOnRowTwo) {
  // A cell is two letters and a space. Row 2 ends in a space where the others have the wall, and
  // the backspace lets the bottom corner overprint the last wall on a terminal.
  const std::string expected =
      "+------------------+\n"
      "|         CC       |\n"
      "|         CC       |\n"
      "|ZZ ZZ    CC        \n"
      "|                  |\n"
      "|                  |\n"
      "|                  |\n"
      "|\b+------------------+\n";
  EXPECT_EQ(drawn(cartAndPost()), expected);
}

TEST(PrintBoard, EmptyListDrawsABlankFrame) {
  const std::string blank = "|                  |\n";
  EXPECT_EQ(drawn({}), "+------------------+\n" + blank + blank + "|                   \n" + blank + blank + blank +
                           "|\b+------------------+\n");
}

TEST(PrintBoard, LettersFollowIdAndKind) {
  struct Case {
    Block block;
    char letter;
  };
  const Case cases[] = {
      {Block{0, 0, 0, true, kKindBlock, 2}, 'A'},
      {Block{25, 0, 0, true, kKindBlock, 2}, 'Z'},
      {Block{26, 0, 0, true, kKindBlock, 2}, ' '},  // no letter past 'Z'
      {Block{7, 0, 0, true, kKindCart, 2}, 'Z'},
      {Block{7, 0, 0, true, 5, 2}, ' '},
  };
  for (const Case& c : cases) {
    // The top border with its line feed takes 21 characters and the left wall one more, so offset
    // 22 is the first cell and 6 characters cover the block's two cells.
    EXPECT_EQ(drawn({c.block}).substr(22, 6), std::string(2, c.letter) + ' ' + std::string(2, c.letter) + ' ')
        << "id " << c.block.id << " kind " << c.block.kind;
  }
}

TEST(CopyBlocks, IsIndependentOfItsSource) {
  BlockList source = cartAndPost();
  BlockList copy = copyBlocks(source);
  copy.front().col = 3;
  EXPECT_EQ(source.front().col, 0);
  EXPECT_TRUE(renderBlocks(copyBlocks(source)) == renderBlocks(source));
}

TEST(ApplyMove, ChangesTheAxisOfTheDirectionAndUndoTakesItBack) {
  struct Case {
    int direction;
    int row, col;  // after a slide of 2 from (3, 3)
  };
  const Case cases[] = {{kLeft, 3, 1}, {kRight, 3, 5}, {kUp, 1, 3}, {kDown, 5, 3}};
  for (const Case& c : cases) {
    // applyMove leaves the rules to its caller: this horizontal block also goes up and down, and
    // at column 5 its second cell lies past the edge.
    Block b{1, 3, 3, true, kKindBlock, 2};
    const Move move{1, 2, c.direction};
    applyMove(b, move);
    EXPECT_EQ(b.row, c.row) << "direction " << c.direction;
    EXPECT_EQ(b.col, c.col) << "direction " << c.direction;
    undoMove(b, move);
    EXPECT_EQ(b.row, 3);
    EXPECT_EQ(b.col, 3);
  }
}

}  // namespace
