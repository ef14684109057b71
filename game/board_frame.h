// Where the 6 × 6 board lies on screen: cells of 100 points, column 0 at the
// left, row 0 at the top, centred 50 points above the middle of the visible
// area. Computed afresh from the director's visible area on every call.
#pragma once

#include "engine/geometry.h"

namespace board_frame {

inline constexpr float kCell = 100;

float left();    // X0, the board's left edge
float top();     // Ytop, the board's top edge
// The top-left corner of a block whose top-left cell is (col, row).
engine::Vec2 cellCorner(int col, int row);
engine::Vec2 cellCentre(int col, int row);

struct Cell {
  int col = 0, row = 0;
};
// The cell holding a point; a cell next to the board is -1 or 6, any point
// farther off gives -1.
Cell cellAt(engine::Vec2 point);
// Whole cells a drag of `points` along an axis (y up) covers, to the nearest
// grid line; half-way goes toward +: right, or up. Held to the board's size.
int cellsAlong(float points);

}  // namespace board_frame
