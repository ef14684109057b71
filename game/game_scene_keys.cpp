// The keyboard on the game scene: a focus that Tab moves from block to block,
// arrows that slide the focused block one cell through the same release as a
// drag (the same move record, sound and exit test), and the keys of the
// undo, restart and hint buttons, which press those buttons.
#include <algorithm>

#include "game/board_frame.h"
#include "game/game_scene.h"
#include "widgets/key_focus.h"

namespace {

using engine::Key;

// The blocks in the order of their tags (the level's entries), so Tab goes
// through a board the same way each time.
std::vector<BlockSprite*> inTagOrder(const GameScene& game) {
  std::vector<BlockSprite*> blocks = game.blocks();
  std::sort(blocks.begin(), blocks.end(), [](const BlockSprite* a, const BlockSprite* b) { return a->getTag() < b->getTag(); });
  return blocks;
}

BlockSprite* blockTagged(const GameScene& game, int tag) {
  for (BlockSprite* block : game.blocks())
    if (block->getTag() == tag) return block;
  return nullptr;
}

// The next block after `tag` by `step` (1 or -1), round the board; the first
// (or the last) when `tag` names none.
BlockSprite* stepFrom(const GameScene& game, int tag, int step) {
  const std::vector<BlockSprite*> blocks = inTagOrder(game);
  if (blocks.empty()) return nullptr;
  const auto at = std::find_if(blocks.begin(), blocks.end(), [tag](const BlockSprite* b) { return b->getTag() == tag; });
  const int n = int(blocks.size());
  const int index = at == blocks.end() ? (step > 0 ? 0 : n - 1) : (int(at - blocks.begin()) + step + n) % n;
  return blocks[size_t(index)];
}

// Cells along the block's axis for an arrow (+ right or down); 0 across it.
int cellsFor(const BlockSprite& block, Key key) {
  if (block.getDirection() == Horizontal) return key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
  return key == Key::Up ? -1 : key == Key::Down ? 1 : 0;
}

// Whether a block other than `moving` covers the cell, by the cells the blocks
// stand on (not where they are drawn: a block may still be sliding into its
// cell from the last key press).
bool covered(const GameScene& game, const BlockSprite* moving, int col, int row) {
  for (const BlockSprite* b : game.blocks()) {
    if (b == moving) continue;
    const bool horizontal = b->getDirection() == Horizontal;
    for (int i = 0; i < b->length; ++i)
      if ((horizontal ? b->col + i : b->col) == col && (horizontal ? b->row : b->row + i) == row) return true;
  }
  return false;
}

// Presses a button of the scene as a tap would: only while it is usable.
void press(engine::MenuItem* button) {
  if (button && button->isEnabled() && button->isVisible()) button->activate();
}

}  // namespace

bool GameScene::onKey(Key key) {
  // While a hint plays its blocker holds the board and the buttons, keys included.
  if (getChildByTag(kTagBlocker)) return true;
  switch (key) {
    case Key::Tab:
    case Key::BackTab:
      if (BlockSprite* next = stepFrom(*this, keyFocus, key == Key::Tab ? 1 : -1)) {
        setFocusRing(blockTagged(*this, keyFocus), false);
        keyFocus = next->getTag();
        setFocusRing(next, true, kRingInside);  // the neighbours would hide a ring around it
      }
      return true;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
      BlockSprite* block = blockTagged(*this, keyFocus);
      if (!block || isBoardLocked() || selectedBlock) return true;  // no focus, the level over, or a drag under way
      setFocusRing(block, true, kRingInside);
      const int cells = cellsFor(*block, key);
      if (cells == 0) return true;
      const bool horizontal = block->getDirection() == Horizontal;
      const int from = horizontal ? block->col : block->row, to = from + cells;
      const int lead = cells > 0 ? to + block->length - 1 : to;  // the cell it slides into
      // Against a neighbour or the edge: no move, as a drag there makes none.
      if (lead < 0 || lead > 5 || covered(*this, block, horizontal ? lead : block->col, horizontal ? block->row : lead))
        return true;
      // The drag's release, with the block let go on the next cell; then it is
      // drawn sliding there from where it stood (an undo's or a restart's
      // slide of it ends here too: the board already holds its cell).
      block->stopAllActions();
      const engine::Vec2 stood = block->getPosition();
      selectedBlock = block;
      block->setPosition(horizontal ? board_frame::cellCorner(to, block->row) : board_frame::cellCorner(block->col, to));
      onTouchEnded(engine::Touch{});
      block->settleFrom(stood);
      return true;
    }
    case Key::U:
    case Key::Backspace: press(undoItem); return true;
    case Key::R: press(restartItem); return true;
    case Key::H:
      if (engine::Node* menu = undoItem ? undoItem->getParent() : nullptr)
        press(dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kButtonHint)));
      return true;
    case Key::Enter: return false;
  }
  return false;
}
