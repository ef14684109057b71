/*
 * Draws one block and moves it between cells. initBlock picks the image through blockImage and
 * places the sprite; later setPositionInBoard and fitToPosition record the new cell at once and
 * let an action tagged kTagMove bring the picture there. Both call stopMoving first, so a new move
 * replaces the one before.
 */
#include "game/block_sprite.h"

#include <cstdio>
#include <vector>

#include "engine/render/animation.h"
#include "engine/scene/actions.h"
#include "game/board_frame.h"

BlockSprite* BlockSprite::create() {
  return engine::createWith<BlockSprite>([](BlockSprite&) { return true; });  // initBlock comes later
}

const char* blockImage(BlockSpriteKind kind, BlockSpriteDirection direction, int length) {
  if (kind == Cart) return "pelmora.png";
  if (kind != Normal || (length != 2 && length != 3)) return nullptr;
  if (direction == Horizontal) return length == 2 ? "horizzontal_2.png" : "horizzontal_3.png";
  if (direction == Vertical) return length == 2 ? "vertical_2.png" : "vertical_3.png";
  return nullptr;
}

// The cart's load of gold: frames gold0015 … gold0029, 0.2 s each, for ever.
static engine::Sprite* goldLoad() {
  engine::Sprite* gold = engine::Sprite::create("gold0015.png");
  if (!gold) return nullptr;
  std::vector<engine::SpriteFrame*> frames;
  for (int n = 15; n <= 29; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "gold%04d.png", n);
    // A frame that cannot be made is left out, which shortens the loop instead of stopping it.
    if (engine::SpriteFrame* frame = engine::SpriteFrame::create(name, {0, 0, 159, 90})) frames.push_back(frame);
  }
  if (engine::Animate* animate = engine::Animate::create(engine::Animation::create(frames, 0.2f)))
    gold->runAction(engine::RepeatForever::create(animate));
  gold->setScale(1.4f);
  gold->setPosition(120, 40);
  return gold;
}

bool BlockSprite::initBlock(int startColumn, int startRowIndex, BlockSpriteDirection dir, BlockSpriteKind kind,
                            int cells) {
  const char* image = blockImage(kind, dir, cells);
  if (!image) return false;
  if (kind == Cart)
    if (engine::Sprite* gold = goldLoad()) addChild(gold);
  if (!initWithFile(image)) return false;
  direction = dir;
  // Matches board_frame::cellCorner: with the anchor at the top left, the picture extends right
  // and down from the corner of its first cell.
  setAnchorPoint({0, 1});
  length = cells;
  blockKind = kind;
  col = startCol = startColumn;
  row = startRow = startRowIndex;
  setPositionInBoard(col, row, false);
  return true;
}

void BlockSprite::setPositionInBoard(int toCol, int toRow, bool animated) {
  // Needed for the unanimated case too: a move still running would pull the sprite away from the
  // position set below.
  stopMoving();
  col = toCol;
  row = toRow;
  const engine::Vec2 target = board_frame::cellCorner(col, row);
  if (!animated) {
    setPosition(target);
    return;
  }
  engine::Action* move = engine::MoveTo::create(0.1f, target);
  move->setTag(kTagMove);
  runAction(move);
}

void BlockSprite::resetXY() {
  setPositionInBoard(startCol, startRow, true);
  if (getChildByTag(kTagHintPointer)) removeChildByTag(kTagHintPointer, true);
}

void BlockSprite::fitToPosition(int toCol, int toRow) {
  // Comes before the position is read and the running actions are counted, so that an earlier
  // settle is not taken for the cart's drive.
  stopMoving();
  // Saved before col and row change: a block released from (1, 2) to (3, 2) keeps (1, 2) here.
  prevCol = col;
  prevRow = row;
  col = toCol;
  row = toRow;
  const engine::Vec2 from = getPosition(), target = board_frame::cellCorner(col, row);
  if (from == target) return;
  // A block already moving (the cart driving out) settles by a move that adds
  // to that one; any other ends exactly on its cell.
  const bool moving = getNumberOfRunningActions() > 0;
  engine::Action* settle = moving ? static_cast<engine::Action*>(engine::MoveBy::create(0.1f, target - from))
                                  : engine::MoveTo::create(0.1f, target);
  settle->setTag(kTagMove);
  runAction(settle);
}

void BlockSprite::stopMoving() { stopActionByTag(kTagMove); }
