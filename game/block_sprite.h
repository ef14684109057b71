// One block of the level in play, drawn as a sprite. It only shows the game
// scene's board (LiveBoard): `col` and `row` are the cell it is drawn at or
// moving to, given by the scene; nothing reads the board back from a sprite.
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
  // Tag of the move toward its cell (undo, restart, settle).
  static constexpr int kTagMove = 112;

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
  // Takes the cell the board gives a released block: the old cell goes to
  // prevCol/prevRow, and the block settles onto the new one in 0.1 s from
  // where it is drawn; a move already under way (the cart driving out) goes
  // on from there.
  void fitToPosition(int col, int row);
  // Back to the starting cell in 0.1 s, dropping the hint pointer.
  void resetXY();
  // Ends a move toward its cell, leaving the block where it is drawn.
  void stopMoving();

  const char* typeName() const override { return "BlockSprite"; }

  int32_t startCol = 0, startRow = 0;
  BlockSpriteDirection direction = Vertical;
  BlockSpriteKind blockKind = Normal;
  int32_t length = 0;
  int32_t col = 0, row = 0;
  int32_t prevCol = 0, prevRow = 0;
};

// The image of a block, or null for a combination that has none.
const char* blockImage(BlockSpriteKind kind, BlockSpriteDirection direction, int length);
