#include "game/board_frame.h"

#include <algorithm>
#include <cmath>

#include "core/board.h"
#include "engine/scene/director.h"

namespace board_frame {

namespace {
constexpr float kHalfBoard = kCell * kBoardSize / 2;
constexpr float kAboveMiddle = 50;  // the board's centre above the middle of the visible area

float middleY() {
  const engine::Director& d = engine::Director::shared();
  return d.getVisibleOrigin().y + d.getVisibleSize().height * 0.5f;
}
}  // namespace

float left() {
  const engine::Director& d = engine::Director::shared();
  return d.getVisibleOrigin().x + d.getVisibleSize().width * 0.5f - kHalfBoard;
}

float top() { return middleY() + kAboveMiddle + kHalfBoard; }

engine::Vec2 cellCorner(int col, int row) { return {left() + kCell * float(col), top() - kCell * float(row)}; }

engine::Vec2 cellCentre(int col, int row) {
  return {left() + kCell * (float(col) + 0.5f), top() - kCell * (float(row) + 0.5f)};
}

// A cell index from a place in cells, -1 for any place off the board by more
// than a cell (NaN included), so that no stray touch converts out of range.
static int cellIndex(float cells) { return cells > -1 && cells < kBoardSize + 1 ? int(std::floor(cells)) : -1; }

Cell cellAt(engine::Vec2 point) {
  return {cellIndex((point.x - left()) / kCell), cellIndex((top() - point.y) / kCell)};
}

int cellsAlong(float points) {
  const float cells = std::floor(points / kCell + 0.5f);
  if (std::isnan(cells)) return 0;  // no way at all
  return int(std::clamp(cells, -float(kBoardSize), float(kBoardSize)));
}

}  // namespace board_frame
