// The miniature of a level's starting position in a level-list row: an
// 80 x 80 grey square with 11-point cells, the cart gold, the other blocks grey.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"

class PuzzlePreview : public engine::Sprite {
 public:
  static constexpr int kBackgroundTag = 11111;
  static constexpr float kSide = 80;
  static constexpr float kCell = 11;

  // `entries` are board entries of five numbers each (column, row, direction,
  // kind, length), as PuzzleBase::boardEntries holds them.
  static PuzzlePreview* create(const std::vector<std::vector<std::string>>& entries);
  bool init(const std::vector<std::vector<std::string>>& entries);
  // Draws another board; an entry that is not five numbers is left out.
  void setBoard(const std::vector<std::vector<std::string>>& entries);
  const char* typeName() const override { return "PuzzlePreview"; }

 private:
  // Made only through init with arguments; naming the engine's own init
  // here tells clang that hiding it is meant.
  using engine::Sprite::init;
};
