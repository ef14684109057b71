// The keyboard on the game scene: a focus that Tab moves from block to block,
// arrows that slide the focused block one cell as a drag's release does (the
// same move record, sound and won test, through slideBlock), and the keys of
// the undo, restart and hint buttons, which press those buttons.
#include <algorithm>
#include <vector>

#include "game/game_scene.h"
#include "widgets/key_focus.h"

namespace {

using engine::Key;

// The next block's id after `id` by `step` (1 or -1) in the board's order,
// round the board; the first (or the last) when `id` names none; 0 on an
// empty board.
int stepFrom(const LiveBoard& board, int id, int step) {
  std::vector<int> ids;
  for (const Block& b : board.blocks()) ids.push_back(b.id);
  if (ids.empty()) return 0;
  const auto at = std::find(ids.begin(), ids.end(), id);
  const int n = int(ids.size());
  const int index = at == ids.end() ? (step > 0 ? 0 : n - 1) : (int(at - ids.begin()) + step + n) % n;
  return ids[size_t(index)];
}

// Cells along the block's axis for an arrow (+ right or down); 0 across it.
int cellsFor(const Block& block, Key key) {
  if (block.horizontal) return key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
  return key == Key::Up ? -1 : key == Key::Down ? 1 : 0;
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
      if (BlockSprite* next = blockSprite(stepFrom(board(), keyFocus, key == Key::Tab ? 1 : -1))) {
        setFocusRing(blockSprite(keyFocus), false);
        keyFocus = next->getTag();
        setFocusRing(next, true, kRingInside);  // the neighbours would hide a ring around it
      }
      return true;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
      if (const Block* block = board().block(keyFocus)) {
        setFocusRing(blockSprite(keyFocus), true, kRingInside);
        if (const int cells = cellsFor(*block, key)) slideBlock(keyFocus, cells);
      }
      return true;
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
