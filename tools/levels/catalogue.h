// What every catalogue shares: the pack boundaries, the tutorial level and the
// file form (a strict JSON array of objects with four string members).
#pragma once

#include <string>
#include <vector>

constexpr int kLevelCount = 24384;
constexpr int kPackCount = 3;
constexpr int kPackBoundary[kPackCount + 1] = {0, 10000, 20000, kLevelCount};

// Level 0: the tutorial's pointers show this cart, this block and its target cells.
constexpr const char* kTutorialBoard = "0,2,1,1,2 3,0,0,0,3";

struct Level {
  std::string board;
  int minmove = 0;  // moves as the game counts them, the cart's drive out included
};

// 1, 2 or 3: the pack number the file writes for a level index.
int packNumberOf(int index);

// The file text of levels given in level-index order.
std::string catalogueJson(const std::vector<Level>& levels);
