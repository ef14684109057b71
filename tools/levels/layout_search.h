// Every position of one layout, searched at once. A layout is the sequence of
// block lengths on every row (horizontal blocks, left to right; the exit row's
// last block is the cart) and on every column (vertical blocks, top to
// bottom). Slides never change it, so clusters never cross layouts.
//
// The positions of a layout are indexed densely: the rows' placements (one
// choice per row) are the outer digit; for each, the placements of every
// column that avoid the rows' cells form a product, indexed in mixed radix.
// One breadth-first search runs outward from every won position at once, and
// a union-find over the same index splits the result into clusters.
#pragma once

#include <cstdint>
#include <vector>

#include "core/position.h"
#include "tools/levels/line_tables.h"

// A position inside the search: the slot (a rows' placement the layout holds)
// in the low 16 bits, then the rank of each column that holds blocks,
// kRankBits a column.
using LayoutState = uint64_t;
constexpr int kSlotBits = 16;
constexpr int kRankBits = 3;

struct RowsLayout {
  int sequence[kMaxSide] = {};  // LineTables sequence of each row
};

// What the search tells of one cluster with a won position.
struct LayoutCluster {
  int hardness = 0;      // H: the most moves any member needs, the cart's drive out included
  uint64_t size = 0;     // positions
  LayoutState hardest = 0;  // the member needing H moves (the least Position among ties)
  Position least = 0;    // the least Position of the cluster, blocks in canonical order
};

class LayoutSearch {
 public:
  LayoutSearch(const LineTables& lines, int exitRow);

  // The rows every following layout shares.
  void setRows(const RowsLayout& rows);
  int rowPlacementCount() const { return rowPlacementCount_; }
  // The cells of column `col` that rows' placement h covers, and where the cart of h ends.
  unsigned columnMask(uint32_t h, int col) const { return unsigned(columnMasks_[h] >> (8 * col)) & 0xFF; }
  int cartEnd(uint32_t h) const { return cartEnds_[h]; }
  int rowBlocks() const { return rowBlocks_; }  // the cart included

  // Searches the layout of the rows with these column sequences. `hs` lists,
  // in a fixed order, the rows' placements every column can live with.
  // Calls found(cluster) for each cluster holding a won position, in the
  // order of its first member. Returns the number of positions of the layout.
  template <class Found>
  uint64_t search(const int* columnSequences, const std::vector<uint32_t>& hs, Found&& found) {
    if (index(columnSequences, hs)) {
      seed();
      spread();
      collect();
      for (const LayoutCluster& c : clusters_) found(c);
    }
    release();
    return total_;
  }

  // During found(): every ordinary block of the cluster's hardest member moves
  // in some shortest solution from it, so the level needs all its blocks
  // (without one, that solution less its moves is shorter).
  bool everyBlockMoves(const LayoutCluster& cluster);

  // The blocks of a state, in canonical order (cart, rows top down, columns
  // left to right), ids 1 to n.
  BlockList blocksOf(LayoutState state) const;
  // Names the layout: equal codes, equal sequences on every line.
  uint64_t layoutCode() const;

 private:
  // A rows' placement of the layout and, for each column holding blocks, the
  // placements it leaves that column.
  struct Slot {
    uint32_t h;
    uint32_t offset;
    uint32_t stride[kMaxSide];
    const LineFit* fit[kMaxSide];
  };

  bool index(const int* columnSequences, const std::vector<uint32_t>& hs);
  void seed();
  void spread();
  void collect();
  void release();
  uint32_t find(uint32_t i);
  void unite(uint32_t a, uint32_t b);
  uint32_t endOf(size_t slot) const;
  uint32_t indexOf(LayoutState state) const;
  // Calls visit(index, state, piece) for every slide from `state`; piece in canonical order.
  template <class Visit>
  void forEachNeighbour(LayoutState state, Visit&& visit) const;
  LayoutState stateOf(size_t slot, const int* ranks) const;
  bool won(const Slot& slot, const int* ranks) const;
  Position positionOf(const Slot& slot, const int* ranks) const;

  const LineTables& lines_;
  int side_, exitRow_;
  unsigned lineMask_;

  // The rows.
  int rowSequence_[kMaxSide] = {};
  int rows_[kMaxSide] = {};  // the rows holding blocks
  int rowCount_ = 0;
  uint32_t rowStride_[kMaxSide] = {};
  int rowPlacementCount_ = 0;
  int rowBlocks_ = 0;
  int rowPiece_[kMaxSide][kMaxLineBlocks] = {};  // canonical piece of each row's blocks (the cart is 0)
  std::vector<uint8_t> rowPlacements_;  // per h and row: placement id
  std::vector<uint64_t> columnMasks_;   // per h: the cells its rows take in column c, in byte c
  std::vector<uint8_t> cartEnds_;       // per h
  std::vector<Position> rowPositions_;  // per h: the offsets of the cart and the rows' blocks
  std::vector<int32_t> slotOf_;         // per h: its slot in the layout, -1 when it has none

  // The layout; columns are counted among those holding blocks.
  int columnSequence_[kMaxSide] = {};
  int columns_[kMaxSide] = {};  // the board column of each
  int columnCount_ = 0;
  int columnPiece_[kMaxSide][kMaxLineBlocks] = {};
  int columnPieceCount_ = 0;
  uint64_t columnCells_[kMaxSide][kMaxPlacements] = {};  // per column and placement id: board cells
  Position columnPositions_[kMaxSide][kMaxPlacements] = {};  // and the blocks' offsets as Position bits
  std::vector<Slot> slots_;
  uint64_t total_ = 0;
  std::vector<uint8_t> distance_;  // slides to the nearest won position; kUnreached otherwise
  std::vector<uint32_t> parent_;   // union-find over position indices
  std::vector<LayoutState> queue_;
  std::vector<uint32_t> clusterOfRoot_;
  std::vector<LayoutCluster> clusters_;
  std::vector<Position> hardestPositions_;
  std::vector<uint32_t> seen_;       // per position: the walk that last met it
  uint32_t walk_ = 0;
  std::vector<LayoutState> walked_;
};
