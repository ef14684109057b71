/*
 * Searches breadth-first through the positions that slides can reach from a start. movesToGoal
 * stops at the first won position, while exploreCluster collects the whole set and then measures
 * every position's distance from the won ones. Both work in the caller's Cluster, resetting it
 * first: positions is at once the discovery order and the search queue, and slots is a hash table
 * from a position to its index there. canonicalOrder and positionKey give block lists and
 * positions a uniform form.
 */
#include "core/reachable.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr Position kEmptySlot = ~Position(0);  // 21 offsets of 7 would need all 64 bits set; never a position

// Masking works as a modulo only while the capacity is a power of two, which starting at 4096 and
// doubling preserves.
size_t slotOf(Position p, size_t mask) { return size_t((p * 0x9E3779B97F4A7C15ull) >> 29) & mask; }

void resetTable(Cluster& c, size_t capacity) { c.slots.assign(capacity, Cluster::Slot{kEmptySlot, 0}); }

// Makes no check for duplicates, so p must not be in the table yet; growTable meets this by
// refilling an emptied one.
void insertSlot(Cluster& c, Position p, uint32_t index) {
  const size_t mask = c.slots.size() - 1;
  size_t s = slotOf(p, mask);
  while (c.slots[s].key != kEmptySlot) s = (s + 1) & mask;
  c.slots[s] = Cluster::Slot{p, index};
}

void growTable(Cluster& c) {
  resetTable(c, c.slots.size() * 2);
  for (uint32_t i = 0; i < c.positions.size(); ++i) insertSlot(c, c.positions[i], i);
}

// Index of p in the cluster, adding it when new, into the empty slot the probe ended on.
uint32_t indexOf(Cluster& c, Position p) {
  const size_t mask = c.slots.size() - 1;
  size_t s = slotOf(p, mask);
  for (; c.slots[s].key != kEmptySlot; s = (s + 1) & mask) {
    if (c.slots[s].key == p) return c.slots[s].index;
  }
  const auto index = uint32_t(c.positions.size());
  c.positions.push_back(p);
  // At most half the slots are ever filled, so each probe is sure to meet an empty one. The 2049th
  // position grows 4096 slots to 8192; growTable also inserts the position just pushed, since s
  // belongs to the old table.
  if (c.positions.size() * 2 > c.slots.size()) {
    growTable(c);
  } else {
    c.slots[s] = Cluster::Slot{p, index};
  }
  return index;
}

void startSearch(Cluster& c, Position start) {
  c.positions.clear();
  c.edgeStart.clear();
  c.edges.clear();
  c.queue.clear();
  c.hardest = -1;
  c.depth = -1;
  // Start small every time: clearing a table grown by one big cluster would
  // cost more than regrowing it for the many small ones.
  resetTable(c, 4096);
  indexOf(c, start);
}

}  // namespace

int movesToGoal(const Layout& layout, Position start, Cluster& c, size_t maxPositions, int maxMoves) {
  startSearch(c, start);
  // In this search toGoal holds the distance from the start, entry for entry beside positions.
  c.toGoal.assign(1, 0);
  for (size_t i = 0; i < c.positions.size(); ++i) {
    if (c.positions.size() > maxPositions) return -1;
    // A copy, not a reference: indexOf may reallocate positions during the slides below.
    const Position p = c.positions[i];
    const CellMask occupied = occupancy(layout, p);
    const int depth = c.toGoal[i];
    if (depth > maxMoves) return -1;  // breadth first: every later position is as deep
    if (isGoal(layout, p, occupied)) return depth;
    forEachSlide(layout, p, occupied, [&](const Slide& s) {
      const size_t before = c.positions.size();
      indexOf(c, s.next);
      // Only a new position lengthens the list, so toGoal gains exactly one entry for it. The cap
      // keeps a deep count from reading as kNoGoal.
      if (c.positions.size() > before) c.toGoal.push_back(uint8_t(std::min(depth + 1, kNoGoal - 1)));
    });
  }
  return -1;
}

bool exploreCluster(const Layout& layout, Position start, Cluster& c, size_t maxPositions) {
  // Pass 1: the whole set, with its edges kept so that pass 2 needs no lookups.
  startSearch(c, start);
  for (size_t i = 0; i < c.positions.size(); ++i) {
    if (c.positions.size() > maxPositions) return false;
    const Position p = c.positions[i];
    const CellMask occupied = occupancy(layout, p);
    // The edges of position i run from edgeStart[i] up to edgeStart[i + 1]: with 2, 1 and 1 slides
    // the starts are 0, 2, 3, and the closing entry after the loop is 4.
    c.edgeStart.push_back(uint32_t(c.edges.size()));
    if (isGoal(layout, p, occupied)) c.queue.push_back(uint32_t(i));
    forEachSlide(layout, p, occupied, [&](const Slide& s) { c.edges.push_back(indexOf(c, s.next)); });
  }
  c.edgeStart.push_back(uint32_t(c.edges.size()));

  // Pass 2: breadth-first from every won position at once.
  c.toGoal.assign(c.positions.size(), kNoGoal);
  for (uint32_t g : c.queue) c.toGoal[g] = 0;
  for (size_t head = 0; head < c.queue.size(); ++head) {
    const uint32_t at = c.queue[head];
    const auto next = uint8_t(std::min(c.toGoal[at] + 1, kNoGoal - 1));
    // Follows the slides outward from the won positions, so the result is a distance to the goal
    // only because a slide can be undone by one slide.
    for (uint32_t e = c.edgeStart[at]; e < c.edgeStart[at + 1]; ++e) {
      const uint32_t to = c.edges[e];
      if (c.toGoal[to] == kNoGoal) {
        c.toGoal[to] = next;
        c.queue.push_back(to);
      }
    }
  }

  c.smallest = *std::min_element(c.positions.begin(), c.positions.end());
  for (size_t i = 0; i < c.positions.size(); ++i) {
    if (c.toGoal[i] == kNoGoal) continue;
    // Ties go to the smaller position, so the choice does not hang on discovery order. With no won
    // position, hardest and depth stay -1 and the call still returns true.
    if (c.hardest < 0 || c.toGoal[i] > c.depth || (c.toGoal[i] == c.depth && c.positions[i] < c.positions[c.hardest])) {
      c.hardest = int(i);
      c.depth = c.toGoal[i];
    }
  }
  return true;
}

// Sorts the cart first, then horizontal blocks before vertical ones, then by line and by place
// along it, and renumbers the ids from 1 in that order.
BlockList canonicalOrder(const BlockList& blocks) {
  std::vector<Block> sorted(blocks.begin(), blocks.end());
  auto rank = [](const Block& b) {
    const int line = b.horizontal ? b.row : b.col;
    const int along = b.horizontal ? b.col : b.row;
    return std::make_tuple(b.kind != kKindCart, !b.horizontal, line, along);
  };
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Block& a, const Block& b) { return rank(a) < rank(b); });
  BlockList out;
  int id = 1;
  for (Block b : sorted) {
    b.id = id++;
    out.push_back(b);
  }
  return out;
}

std::string positionKey(const Layout& layout, Position p) {
  std::string key;
  key.reserve(layout.count + sizeof p);
  for (int i = 0; i < layout.count; ++i) {
    const Piece& piece = layout.pieces[i];
    key += char((piece.horizontal ? 0x80 : 0) | (piece.kind == kKindCart ? 0x40 : 0) | (piece.length & 7) << 3 |
                (piece.line & 7));
  }
  // Low byte first by shifting, so the key is the same on any byte order. Bytes may be zero, so
  // the key needs its length.
  for (int b = 0; b < 8; ++b) key += char((p >> (8 * b)) & 0xFF);
  return key;
}
