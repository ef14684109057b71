// Move input of the game scene: picking, dragging and releasing blocks, the
// move history, undo, restart, and noticing the cart at the exit. Every rule
// asks the scene's board; the sprites follow it.
#include <algorithm>

#include "engine/scene/actions.h"
#include "engine/scene/director.h"
#include "game/board_frame.h"
#include "game/game_scene.h"
#include "support/audio.h"
#include "widgets/store_scene.h"

// The block is taken at its cell on the board, wherever it is drawn on its
// way there (an undo, a restart, a settle): the board already holds it there.
bool GameScene::onTouchBegan(const engine::Touch& touch) {
  selectedBlock = nullptr;
  if (play.boardLocked) return false;
  const board_frame::Cell cell = board_frame::cellAt(convertToNodeSpace(touch.getLocation()));
  BlockSprite* block = blockSprite(play.board.blockAt(cell.col, cell.row));
  if (!block) return false;
  calculateRangeMove(block);
  if (rangeMax - rangeMin == 0) return false;
  const Block& b = *play.board.block(block->getTag());
  selectedBlock = block;
  play.dragFrom = b.horizontal ? b.col : b.row;
  block->setPositionInBoard(b.col, b.row, false);
  return true;
}

void GameScene::calculateRangeMove(BlockSprite* block) {
  const FreeRange range = play.board.freeRange(block ? block->getTag() : 0);
  rangeMin = float(range.min);
  rangeMax = float(range.max);
}

bool GameScene::checkBlockExistIn(int col, int row) const { return play.board.blockAt(col, row) != 0; }

// The block keeps the point where it was grabbed under the finger as far as
// its free range lets it: its place follows from where the touch began and
// where it is now, so after pressing against a neighbour it turns back only
// when the finger does.
float GameScene::dragOffset(const engine::Touch& touch) const {
  const engine::Vec2 moved = convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(touch.getStartLocation());
  const float lo = board_frame::kCell * (rangeMin - float(play.dragFrom));
  const float hi = board_frame::kCell * (rangeMax - float(play.dragFrom));
  if (selectedBlock->getDirection() == Horizontal) return std::clamp(moved.x, lo, hi);
  // Rows grow downwards, points upwards.
  return std::clamp(moved.y, -hi, -lo);
}

void GameScene::onTouchMoved(const engine::Touch& touch) {
  if (!selectedBlock) return;
  const Block& b = *play.board.block(selectedBlock->getTag());
  const engine::Vec2 corner = board_frame::cellCorner(b.col, b.row);
  const float offset = dragOffset(touch);
  if (b.horizontal)
    selectedBlock->setPosition(corner.x + offset, corner.y);
  else
    selectedBlock->setPosition(corner.x, corner.y + offset);
}

void GameScene::onTouchEnded(const engine::Touch& touch) {
  if (!selectedBlock) return;
  BlockSprite* block = selectedBlock;
  const int cells = board_frame::cellsAlong(dragOffset(touch));
  selectedBlock = nullptr;
  slideTo(*block, block->getDirection() == Horizontal ? play.dragFrom + cells : play.dragFrom - cells);
}

void GameScene::onTouchCancelled(const engine::Touch& touch) { onTouchEnded(touch); }

bool GameScene::takesInput() const {
  if (play.boardLocked || selectedBlock || getChildByTag(kTagBlocker)) return false;
  for (int tag = kTagAskHint; tag <= kTagTutorial; ++tag)
    if (getChildByTag(tag)) return false;
  for (engine::Node* child : getChildren())
    if (dynamic_cast<StoreScene*>(child)) return false;
  return true;
}

bool GameScene::slideBlock(int tag, int cells) {
  BlockSprite* block = blockSprite(tag);
  const Block* b = play.board.block(tag);
  if (!block || !b || !takesInput()) return false;
  slideTo(*block, (b->horizontal ? b->col : b->row) + cells);
  return true;
}

void GameScene::slideTo(BlockSprite& block, int along) {
  const Move move = play.board.moveToward(block.getTag(), along);
  if (move.blockId != -1) play.board.apply(move);
  checkExits(&block);
  const Block& b = *play.board.block(block.getTag());
  block.fitToPosition(b.col, b.row);
  insertStepUserMove(move);
}

void GameScene::insertStepUserMove(const Move& move) {
  if (move.blockId != -1) play.listUserMove.push_back(move);
  updateMoveControls();
  PlayEffect("cart.wav");
}

// How far the cart at the exit drives out: 300 points, which takes it out of
// sight on a phone's narrow design area, or on a wider one until its left
// edge has passed the visible area's right edge (by a point, so that the
// move's rounding leaves no sliver in sight).
static float driveOutDistance(const BlockSprite& cart) {
  const engine::Director& director = engine::Director::shared();
  const float visibleRight = director.getVisibleOrigin().x + director.getVisibleSize().width;
  const float atExit = board_frame::cellCorner(kBoardSize - cart.length, cart.row).x;
  return std::max(300.0f, visibleRight - atExit + 1);
}

void GameScene::checkExits(BlockSprite* block) {
  if (block->getBlockKind() != Cart || play.boardLocked || !play.board.isWon()) return;
  // The level ends once: from here on no touch, undo, restart or hint reaches the board.
  play.boardLocked = true;
  const engine::Vec2 out{driveOutDistance(*block), 0};
  block->runAction(engine::Sequence::create({engine::MoveBy::create(0.6f, out), engine::CallFunc::create([this] {
                                               showPopupNextLevel();
                                               PlayEffect("solved.mp3");
                                             })}));
}

void GameScene::menuUndoCallback(engine::Node*) {
  PlayEffect("click.wav");
  if (!play.boardLocked && !play.listUserMove.empty()) {
    const Move move = play.listUserMove.back();
    play.listUserMove.pop_back();
    if (play.board.undo(move)) showBlock(move.blockId, true);
  }
  updateMoveControls();
}

void GameScene::restart() {
  if (play.boardLocked) return;
  play.board.reset();
  for (BlockSprite* block : blocks()) block->resetXY();
  play.listUserMove.clear();
  updateMoveControls();
  time_reset();
}

void GameScene::showBlock(int tag, bool animated) {
  const Block* b = play.board.block(tag);
  if (BlockSprite* block = blockSprite(tag); block && b) block->setPositionInBoard(b->col, b->row, animated);
}
