// One block of the level in play, drawn as a sprite. The set of BlockSprite
// children of the game scene, with their drawn positions, is the board.
// The node's tag is the block's identity (1, 2, 3 … in the level's order).
#pragma once

#include <cstdint>

#include "core/board.h"
#include "engine/render/sprite.h"

enum BlockSpriteDirection : int32_t {
  Vertical = 0,    // lies along a column, moves up and down
  Horizontal = 1,  // lies along a row, moves left and right
};

enum BlockSpriteKind : int32_t {
  Normal = 0,
  Cart = 1,  // the block that has to leave through the exit
};

class BlockSprite : public engine::Sprite {
 public:
  // Tag of the hint pointer a hint puts on the cart.
  static constexpr int kTagHintPointer = 111;
  // Tag of the settle action.
  static constexpr int kTagSettle = 112;

  ~BlockSprite() override = default;
  // A sprite with every field zero; run initBlock on it next.
  static BlockSprite* create();

  // Loads the image for the block and places it at once at (col, row), its
  // anchor at the top-left corner. False, with no field set, when the block
  // has no image (an unknown kind, direction or length) or it cannot be loaded.
  virtual bool initBlock(int col, int row, BlockSpriteDirection direction, BlockSpriteKind kind, int length);

  // Moves to the cell, with a 0.1 s move when `animated`; prevCol/prevRow stay.
  void setPositionInBoard(int col, int row, bool animated);
  BlockSpriteDirection getDirection() const { return direction; }
  BlockSpriteKind getBlockKind() const { return blockKind; }
  // Snaps a dragged block onto the nearest grid line along its axis (a tie
  // goes right or up) and updates its cell; the old cell goes to prevCol/prevRow.
  void fitToPosition();
  // Whether the drawn bounding box (edges included) holds the centre of the cell.
  bool checkHasBlockIn(int col, int row) const;
  // Back to the starting cell in 0.1 s, dropping the hint pointer.
  void resetXY();
  // After a snap: drawn back where the finger let go, then moved onto the
  // snapped cell in 0.1 s; a move already under way (the cart driving out)
  // goes on from there. The cell is already the snapped one.
  void settleFrom(engine::Vec2 released);
  // Ends a settle under way, leaving the block where it is drawn.
  void stopSettling();

  const char* typeName() const override { return "BlockSprite"; }

  int32_t startCol = 0, startRow = 0;
  BlockSpriteDirection direction = Vertical;
  BlockSpriteKind blockKind = Normal;
  int32_t length = 0;
  int32_t col = 0, row = 0;
  int32_t prevCol = 0, prevRow = 0;
};

enum class MoveWay { Forward, Back };
// Puts the block on the cell a move leads to (Forward) or comes from (Back).
void playMove(BlockSprite& block, const Move& move, MoveWay way, bool animated);

// The image of a block, or null for a combination that has none.
const char* blockImage(BlockSpriteKind kind, BlockSpriteDirection direction, int length);
