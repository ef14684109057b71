#include "tools/levels/line_tables.h"

#include <algorithm>

LineTables::LineTables(int side) : side_(side) {
  addSequences(LineSequence{}, 0);
  for (int s = 0; s < sequenceCount(); ++s) {
    placements_.emplace_back();
    addPlacements(s, LinePlacement{}, 0, 0);
  }
  for (int s = 0; s < sequenceCount(); ++s) {
    for (unsigned blocked = 0; blocked < 1u << side_; ++blocked) fits_.push_back(fitOf(s, blocked));
  }
}

// Every sequence of blocks of 2 and 3 that fits on the line, each followed by
// those it begins: [], [2], [2, 2], ...
void LineTables::addSequences(LineSequence prefix, int used) {
  sequences_.push_back(prefix);
  if (prefix.count == kMaxLineBlocks) return;
  for (int length : {2, 3}) {
    if (used + length > side_) continue;
    LineSequence longer = prefix;
    longer.lengths[longer.count++] = length;
    addSequences(longer, used + length);
  }
}

void LineTables::addPlacements(int s, LinePlacement placed, int block, int from) {
  const LineSequence& seq = sequences_[size_t(s)];
  if (block == seq.count) {
    placements_[size_t(s)].push_back(placed);
    return;
  }
  int rest = 0;  // cells the later blocks need
  for (int b = block + 1; b < seq.count; ++b) rest += seq.lengths[b];
  for (int at = from; at + seq.lengths[block] + rest <= side_; ++at) {
    LinePlacement next = placed;
    next.offsets[block] = at;
    next.cells = uint8_t(next.cells | ((1u << seq.lengths[block]) - 1) << at);
    addPlacements(s, next, block + 1, at + seq.lengths[block]);
  }
}

// A slide stops before any cell it cannot enter, so where it ends is always a placement.
int LineTables::placementId(int s, const int* offsets) const {
  const auto& all = placements_[size_t(s)];
  const int count = sequences_[size_t(s)].count;
  return int(std::find_if(all.begin(), all.end(), [&](const LinePlacement& p) {
               return std::equal(offsets, offsets + count, p.offsets);
             }) - all.begin());
}

LineFit LineTables::fitOf(int s, unsigned blocked) const {
  const LineSequence& seq = sequences_[size_t(s)];
  const auto& all = placements_[size_t(s)];
  LineFit fit;
  std::fill(std::begin(fit.rankOf), std::end(fit.rankOf), kNoRank);
  for (size_t id = 0; id < all.size(); ++id) {
    if (all[id].cells & blocked) continue;
    fit.rankOf[id] = fit.count;
    fit.placement[fit.count] = uint8_t(id);
    fit.cells[fit.count] = all[id].cells;
    ++fit.count;
  }
  // One block slides toward the start, then toward the end, one cell further
  // each time, while the cell it enters is free.
  for (int rank = 0; rank < fit.count; ++rank) {
    const LinePlacement& from = all[fit.placement[rank]];
    for (int b = 0; b < seq.count; ++b) {
      const unsigned others = from.cells & ~(((1u << seq.lengths[b]) - 1) << from.offsets[b]);
      for (int step : {-1, 1}) {
        LinePlacement to = from;
        for (;;) {
          to.offsets[b] += step;
          const int entered = step < 0 ? to.offsets[b] : to.offsets[b] + seq.lengths[b] - 1;
          if (entered < 0 || entered >= side_ || ((blocked | others) >> entered & 1)) break;
          fit.slider[rank][fit.slideCount[rank]] = uint8_t(b);
          fit.slides[rank][fit.slideCount[rank]++] = fit.rankOf[placementId(s, to.offsets)];
        }
      }
    }
  }
  return fit;
}
