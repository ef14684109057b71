// Move input of the game scene: picking, dragging and snapping blocks, the
// move history, undo, restart, and noticing the cart at the exit.
#include <algorithm>

#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "game/board_frame.h"
#include "game/game_scene.h"
#include "support/audio.h"

bool GameScene::onTouchBegan(const engine::Touch& touch) {
  selectedBlock = nullptr;
  if (boardLocked) return false;
  const engine::Vec2 at = convertToNodeSpace(touch.getLocation());
  for (BlockSprite* block : blocks()) {
    if (!block->getBoundingBox().containsPoint(at)) continue;
    calculateRangeMove(block);
    if (rangeMax - rangeMin != 0) {
      selectedBlock = block;
      block->stopSettling();  // caught again as it settles: it stays under the finger from here
      grabbedAt = block->getPosition();
      return true;
    }
  }
  return false;
}

void GameScene::calculateRangeMove(BlockSprite* block) {
  rangeMin = rangeMax = 0;
  const bool horizontal = block->getDirection() == Horizontal;
  const int start = horizontal ? block->col : block->row;
  auto occupied = [&](int k) { return horizontal ? checkBlockExistIn(k, block->row) : checkBlockExistIn(block->col, k); };
  for (int k = start - 1; k >= 0; --k)
    if (occupied(k)) {
      rangeMin = float(k + 1);
      break;
    }
  int end = 6;
  for (int m = start + block->length; m <= 5; ++m)
    if (occupied(m)) {
      end = m;
      break;
    }
  rangeMax = float(end - block->length);
}

bool GameScene::checkBlockExistIn(int col, int row) const {
  for (BlockSprite* block : blocks())
    if (block->checkHasBlockIn(col, row)) return true;
  return false;
}

// The block keeps the point where it was grabbed under the finger as far as
// its free range lets it: its place follows from where the touch began and
// where it is now, so after pressing against a neighbour it turns back only
// when the finger does.
void GameScene::onTouchMoved(const engine::Touch& touch) {
  if (!selectedBlock) return;
  const engine::Vec2 moved = convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(touch.getStartLocation());
  const BlockSprite& b = *selectedBlock;
  if (b.getDirection() == Horizontal) {
    const float lo = board_frame::cellCorner(int(rangeMin), b.row).x, hi = board_frame::cellCorner(int(rangeMax), b.row).x;
    selectedBlock->setPositionX(std::clamp(grabbedAt.x + moved.x, lo, hi));
  } else {
    // Rows grow downwards: the lowest place is the highest row.
    const float lo = board_frame::cellCorner(b.col, int(rangeMax)).y, hi = board_frame::cellCorner(b.col, int(rangeMin)).y;
    selectedBlock->setPositionY(std::clamp(grabbedAt.y + moved.y, lo, hi));
  }
}

void GameScene::onTouchEnded(const engine::Touch&) {
  if (!selectedBlock) return;
  const engine::Vec2 released = selectedBlock->getPosition();
  selectedBlock->fitToPosition();
  checkExits(selectedBlock);
  insertStepUserMove();
  // The board already holds the snapped cell; only the drawing catches up.
  selectedBlock->settleFrom(released);
  selectedBlock = nullptr;
}

void GameScene::onTouchCancelled(const engine::Touch& touch) { onTouchEnded(touch); }

void GameScene::insertStepUserMove() {
  BlockSprite* block = selectedBlock;
  const bool horizontal = block->getDirection() == Horizontal;
  const int delta = horizontal ? block->prevCol - block->col : block->prevRow - block->row;
  if (delta > 0) listUserMove.push_back({block->getTag(), delta, horizontal ? kLeft : kUp});
  if (delta < 0) listUserMove.push_back({block->getTag(), -delta, horizontal ? kRight : kDown});
  updateMoveControls();
  PlayEffect("cart.wav");
}

void GameScene::checkExits(BlockSprite* block) {
  if (block->getBlockKind() != Cart || boardLocked) return;
  const float W = engine::Director::shared().getWinSize().width;
  if (block->getPositionX() < float(int((W - 640) * 0.5f + 420))) return;
  // The level ends once: from here on no touch, undo, restart or hint reaches the board.
  boardLocked = true;
  block->runAction(engine::Sequence::create({engine::MoveBy::create(0.6f, {300, 0}), engine::CallFunc::create([this] {
                                               showPopupNextLevel();
                                               PlayEffect("solved.mp3");
                                             })}));
}

void GameScene::menuUndoCallback(engine::Node*) {
  PlayEffect("click.wav");
  if (!boardLocked && !listUserMove.empty()) {
    const Move move = listUserMove.back();
    if (auto* block = dynamic_cast<BlockSprite*>(getChildByTag(move.blockId)))
      playMove(*block, move, MoveWay::Back, true);
    listUserMove.pop_back();
  }
  updateMoveControls();
}

void GameScene::restart() {
  if (boardLocked) return;
  for (BlockSprite* block : blocks()) block->resetXY();
  listUserMove.clear();
  updateMoveControls();
  time_reset();
}
