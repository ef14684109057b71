#include "game/board_frame.h"

#include <cmath>

#include "engine/scene/director.h"

namespace board_frame {

float left() {
  const engine::Director& d = engine::Director::shared();
  return d.getVisibleOrigin().x + d.getVisibleSize().width * 0.5f - 300;
}

float middleY() {
  const engine::Director& d = engine::Director::shared();
  return d.getVisibleOrigin().y + d.getVisibleSize().height * 0.5f;
}

float top() { return middleY() + 350; }

engine::Vec2 cellCorner(int col, int row) { return {left() + kCell * float(col), top() - kCell * float(row)}; }

engine::Vec2 cellCentre(int col, int row) {
  return {left() + kCell * float(col) + 50, middleY() + 300 - kCell * float(row)};
}

Cell cellAt(engine::Vec2 point) {
  return {int(std::floor((point.x - left()) / kCell)), int(std::floor((top() - point.y) / kCell))};
}

int cellsAlong(float points) { return int(std::floor(points / kCell + 0.5f)); }

}  // namespace board_frame
