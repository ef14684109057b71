// The blocks of one line of a square board as the enumeration sees them: a
// row's horizontal blocks or a column's vertical ones. Blocks on one line
// never pass each other, so the lengths along the line (its sequence) never
// change; only where they stand (the placement) does. The tables say, for each
// sequence and each set of cells the crossing blocks take, which placements
// are left and which single slides lead from one to another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kMinSide = 4;        // smaller boards have no room for a cart and a block beside its row
constexpr int kMaxSide = 6;        // line cells fit in a byte, board cells in 64 bits
constexpr int kMaxLineBlocks = 3;  // 2 + 2 + 2 on a line of six
constexpr int kMaxPlacements = 6;  // two blocks of 2 on a line of six
constexpr uint8_t kNoRank = 0xFF;

struct LineSequence {
  int count = 0;
  int lengths[kMaxLineBlocks] = {};
};

struct LinePlacement {
  int offsets[kMaxLineBlocks] = {};  // first cell of each block, from the line's start
  uint8_t cells = 0;                 // bit k set where cell k of the line is covered
};

// The placements of one sequence that avoid a set of blocked cells, ranked in
// the order of their placement ids, with the one-block slides between them.
struct LineFit {
  uint8_t count = 0;
  uint8_t placement[kMaxPlacements] = {};  // placement id of each rank
  uint8_t rankOf[kMaxPlacements] = {};     // rank of each placement id; kNoRank when it is blocked
  uint8_t cells[kMaxPlacements] = {};      // covered line cells of each rank
  uint8_t slideCount[kMaxPlacements] = {};
  uint8_t slides[kMaxPlacements][kMaxPlacements - 1] = {};  // ranks one slide away from each rank
  uint8_t slider[kMaxPlacements][kMaxPlacements - 1] = {};  // and the block of the line that slides there
};

class LineTables {
 public:
  // side: kMinSide to kMaxSide.
  explicit LineTables(int side);

  int side() const { return side_; }
  int sequenceCount() const { return int(sequences_.size()); }
  const LineSequence& sequence(int s) const { return sequences_[size_t(s)]; }
  // Placement ids in the order of their offsets; id 0 is the one nearest the line's start.
  const std::vector<LinePlacement>& placements(int s) const { return placements_[size_t(s)]; }
  const LineFit& fit(int s, unsigned blocked) const { return fits_[size_t(s) << side_ | blocked]; }

 private:
  void addSequences(LineSequence prefix, int used);
  void addPlacements(int s, LinePlacement placed, int block, int from);
  LineFit fitOf(int s, unsigned blocked) const;
  int placementId(int s, const int* offsets) const;

  int side_;
  std::vector<LineSequence> sequences_;                 // [0] is the empty line
  std::vector<std::vector<LinePlacement>> placements_;  // per sequence
  std::vector<LineFit> fits_;                           // per sequence and blocked cells
};
