// The rules of the catalogue's packs (catalogue.h), over what is known of each
// level: within a pack "minmove" never falls and, within one minmove, the
// clusters never shrink (level 0, the tutorial, aside); no run of one minmove
// is longer than the pack allows; pack 1 reaches 5 and 10 moves early enough;
// packs 1 and 2 end high enough and pack 2 starts near pack 1's end; in every
// pack enough levels need all their blocks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct LevelFacts {
  int minmove = -1;          // -1 when unknown
  size_t clusterSize = 0;    // 0 when unknown
  bool everyBlock = false;   // the level needs every one of its blocks
};

struct CatalogueFault {
  int index;  // level index; -1 for the catalogue as a whole
  std::string what;
};

// The levels in level-index order. The order within the packs is checked for
// any number of levels, the rest only for exactly kLevelCount.
std::vector<CatalogueFault> packFaults(const std::vector<LevelFacts>& levels);
