#include "game/board_frame.h"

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

Cell cellAt(engine::Vec2 point) {
  return {int(std::floor((point.x - left()) / kCell)), int(std::floor((top() - point.y) / kCell))};
}

int cellsAlong(float points) { return int(std::floor(points / kCell + 0.5f)); }

}  // namespace board_frame
