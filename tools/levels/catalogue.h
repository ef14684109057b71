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

// The rules every pack keeps ("minmove" never falls within a pack; within one
// minmove, smaller clusters first, level 0 aside).
constexpr int kEarlyLevels = 30, kEarlyMinmove = 5;  // pack 1: a level of 5 or more within its first 30
constexpr int kMidLevels = 2000, kMidMinmove = 10;   // and of 10 or more within its first 2000
constexpr int kPackLowestEnd[kPackCount] = {16, 26, 0};  // the last level of packs 1 and 2 needs at least this
constexpr int kLongestRun[kPackCount] = {1000, 1200, kLevelCount};  // levels in a row with one minmove
constexpr int kPackStartGap = 1;       // pack 2 starts within one move of where pack 1 ends
constexpr double kEveryBlockShare = 0.9;  // of every pack's levels, at least this share need all their blocks
constexpr int kHardPack = 2;           // pack 3: the hardest clusters of the board, a hardest position each

struct Level {
  std::string board;
  int minmove = 0;  // moves as the game counts them, the cart's drive out included
};

// 1, 2 or 3: the pack number the file writes for a level index.
int packNumberOf(int index);

// The file text of levels given in level-index order.
std::string catalogueJson(const std::vector<Level>& levels);
