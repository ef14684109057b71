// The game by keyboard: Tab's focus from block to block, arrows that slide
// the focused block one cell through a drag's release (the same record,
// sound and exit), the keys of the undo, restart and hint buttons, and the
// dialogs and hint playback that keep keys from the board.
#include "engine/scene/keys.h"

#include <vector>

#include "game/board_frame.h"
#include "tests/game/game_fixture.h"
#include "widgets/key_focus.h"

namespace {

using engine::Key;

class GameKeys : public GameTest {
 protected:
  static void keys(const std::vector<Key>& pressed) {
    for (Key key : pressed) {
      engine::pressKey(key);
      run(1.0f / 60);
    }
  }
  // The tags of the blocks that show the ring (at most one should).
  std::vector<int> ringed() const {
    std::vector<int> tags;
    for (BlockSprite* b : game()->blocks())
      if (hasFocusRing(b)) tags.push_back(b->getTag());
    return tags;
  }
};

TEST_F(GameKeys, TabGoesThroughTheBlocksInTheirOrderAndRoundShiftTabBack) {
  ASSERT_TRUE(open(levels::kDrags));  // seven blocks
  EXPECT_TRUE(ringed().empty());
  struct Step {
    Key key;
    int focused;
  } steps[] = {{Key::Tab, 1},     {Key::Tab, 2},     {Key::BackTab, 1}, {Key::BackTab, 7},
               {Key::Tab, 1},     {Key::BackTab, 7}, {Key::BackTab, 6}, {Key::Tab, 7}};
  for (const Step& s : steps) {
    keys({s.key});
    EXPECT_EQ(game()->keyFocus, s.focused);
    EXPECT_EQ(ringed(), std::vector<int>{s.focused});
  }
  EXPECT_EQ(game()->listUserMove().size(), 0u);
}

TEST_F(GameKeys, ArrowsSlideTheFocusedBlockOneCellAlongItsAxisAsADragWould) {
  ASSERT_TRUE(open(levels::kDrags));
  struct Case {
    const char* what;
    int tabs;  // from block 1
    Key key;
    int col, row;
    Move recorded;  // blockId -1: nothing recorded
  } cases[] = {
      {"the cart right", 0, Key::Right, 1, 2, {1, 1, kRight}},
      {"and against the block beside it: nothing", 0, Key::Right, 1, 2, {-1, 0, 0}},
      {"across its axis: nothing", 0, Key::Up, 1, 2, {-1, 0, 0}},
      {"back left", 0, Key::Left, 0, 2, {1, 1, kLeft}},
      {"past the board's edge: nothing", 0, Key::Left, 0, 2, {-1, 0, 0}},
      {"a vertical block up", 3, Key::Up, 5, 2, {4, 1, kUp}},
      {"and down", 3, Key::Down, 5, 3, {4, 1, kDown}},
      {"a block hemmed in: nothing", 6, Key::Right, 3, 5, {-1, 0, 0}},
  };
  size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio().clearCalls();
    game()->keyFocus = engine::Node::kInvalidTag;
    keys({Key::Tab});
    for (int i = 0; i < c.tabs; ++i) keys({Key::Tab});
    BlockSprite* b = block(game()->keyFocus);
    keys({c.key});
    EXPECT_EQ(b->col, c.col);
    EXPECT_EQ(b->row, c.row);
    run(0.1f);  // drawn sliding into the cell
    EXPECT_EQ(b->getPosition(), board_frame::cellCorner(c.col, c.row));
    if (c.recorded.blockId >= 0) {
      ++expected;
      ASSERT_EQ(game()->listUserMove().size(), expected);
      EXPECT_EQ(game()->listUserMove().back().blockId, c.recorded.blockId);
      EXPECT_EQ(game()->listUserMove().back().distance, c.recorded.distance);
      EXPECT_EQ(game()->listUserMove().back().direction, c.recorded.direction);
      EXPECT_EQ(effectsPlayed("cart.wav"), 1);
    }
    EXPECT_EQ(game()->listUserMove().size(), expected);
  }
  EXPECT_EQ(game()->moveLabel->getString(), "Moves: 4");
  EXPECT_EQ(game()->selectedBlock, nullptr);
}

TEST_F(GameKeys, UndoAndRestartPressTheirButtonsAndKeysMayFollowEachOtherFrameByFrame) {
  ASSERT_TRUE(open(levels::kDrags));
  keys({Key::U});  // nothing to undo: the button is off, no click
  EXPECT_EQ(effectsPlayed("click.wav"), 0);
  keys({Key::Tab, Key::Right, Key::Left, Key::Right});
  ASSERT_EQ(game()->listUserMove().size(), 3u);
  keys({Key::U});
  EXPECT_EQ(game()->listUserMove().size(), 2u);
  keys({Key::Backspace});
  EXPECT_EQ(game()->listUserMove().size(), 1u);
  run(0.2f);
  EXPECT_EQ(block(1)->col, 1);
  keys({Key::R});
  EXPECT_EQ(game()->listUserMove().size(), 0u);
  run(0.2f);
  EXPECT_EQ(block(1)->col, 0);
  EXPECT_EQ(effectsPlayed("click.wav"), 3);

  // A key while an undo still slides the block back: it is drawn where the board has it.
  keys({Key::Right, Key::U, Key::Right});
  run(0.2f);
  EXPECT_EQ(block(1)->col, 1);
  EXPECT_EQ(block(1)->getPosition(), board_frame::cellCorner(1, 2));
}

TEST_F(GameKeys, HAsksForAHintWhosePlaybackHoldsTheKeys) {
  ASSERT_TRUE(open(levels::kHint));
  keys({Key::H});
  AlertBox* ask = dialog(GameScene::kTagAskHint);
  ASSERT_NE(ask, nullptr);
  run(0.5f);
  keys({Key::Tab, Key::Right});  // the question is on top: the board keeps still
  EXPECT_EQ(game()->listUserMove().size(), 0u);
  keys({Key::Enter});  // its main answer: use the hint
  run(1.0f / 60);
  ASSERT_NE(game()->getChildByTag(GameScene::kTagBlocker), nullptr);
  const size_t during = game()->listUserMove().size();
  keys({Key::Left, Key::U, Key::R});  // the playback holds the board and the buttons
  EXPECT_EQ(game()->listUserMove().size(), during);
}

TEST_F(GameKeys, TheCartDrivenOutByKeysEndsTheLevelAndEnterTakesTheNextOne) {
  ASSERT_TRUE(open(levels::kCartOnly));  // the cart alone, at column 4
  keys({Key::Tab, Key::Left, Key::Right});
  EXPECT_TRUE(game()->isBoardLocked());
  EXPECT_EQ(game()->listUserMove().size(), 2u);  // the final move is counted
  keys({Key::Left, Key::U, Key::R});  // the level is over
  EXPECT_EQ(game()->listUserMove().size(), 2u);
  run(1.5f);
  ASSERT_NE(dialog(GameScene::kTagCompleted), nullptr);
  EXPECT_EQ(effectsPlayed("solved.mp3"), 1);
  keys({Key::Enter});
  run(1.5f);
  EXPECT_EQ(game()->levelIndex, levels::kCartOnly + 1);
  EXPECT_FALSE(game()->isBoardLocked());
}

TEST_F(GameKeys, TheTutorialsPointersTakeEnterAndHoldTheBoardMeanwhile) {
  ASSERT_TRUE(open(levels::kTutorial));
  run(0.5f);
  ASSERT_NE(dialog(GameScene::kTagTutorial), nullptr);
  keys({Key::Tab, Key::Down});
  EXPECT_EQ(game()->listUserMove().size(), 0u);
  for (int i = 0; i < 3; ++i) {
    keys({Key::Enter});
    run(0.3f);
  }
  EXPECT_EQ(dialog(GameScene::kTagTutorial), nullptr);
  keys({Key::Tab, Key::Tab, Key::Down});
  EXPECT_EQ(game()->listUserMove().size(), 1u);
}

}  // namespace
