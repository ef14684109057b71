// Every position of the board, split into clusters (the positions reachable
// from one another). A position is a cart (horizontal, 2 long, on the exit
// row) and any number of blocks of 2 or 3 in either direction; the order the
// blocks are listed in does not matter. Only clusters holding a won position
// are kept; each gets its hardness H, the most moves any member needs (the
// cart's drive out counted, as "minmove" counts), its size and a hardest member.
//
// Work goes by the rows' layouts (the lengths on every row), each a task with
// every column layout that fits it; results are merged in a fixed order, so a
// run gives the same result whatever the number of threads.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/board.h"

struct EnumerateOptions {
  int side = kBoardSize;  // the board is side x side, the exit at the end of row 2
  int minBlocks = 0;      // ordinary blocks (the cart not counted) a position holds
  int maxBlocks = INT_MAX;
  int listFrom = 40;      // clusters with H >= listFrom are listed
  // And below it, from H 2, this many a hardness: the smallest clusters in
  // which every ordinary block moves in some shortest solution from the
  // hardest member (ties broken by a fixed hash of the cluster).
  int samplePerHardness = 0;
  int jobs = 0;           // threads; 0 = one per core
  // Only the middle one of every n rows' layouts, by size: a slice of the
  // whole with its mix of sparse and crowded boards, for timing.
  int rowsEvery = 1;
  // Called now and then with the share of the work done, as done / total.
  std::function<void(int done, int total)> progress;
};

struct HardnessCount {
  uint64_t clusters = 0;
  uint64_t positions = 0;
};

struct ClusterRecord {
  int hardness = 0;
  uint64_t size = 0;
  std::string hardest;  // board text of the hardest member, blocks in canonical order
  // Names the cluster: the offset of each block along its line, in the order
  // of `hardest`, in the cluster's least position (the Position order of core).
  std::string key;
};

struct EnumerateResult {
  std::string error;                    // set when the options cannot be run
  std::vector<HardnessCount> histogram;  // index H; [0] stays empty
  std::vector<ClusterRecord> listed;    // hardest first, then by board text
  uint64_t layouts = 0;                 // layouts that can hold a won position
  uint64_t positions = 0;               // positions of those layouts, kept clusters or not
  uint64_t largestLayout = 0;           // positions of the largest one
};

EnumerateResult enumerateBoard(const EnumerateOptions& options);
