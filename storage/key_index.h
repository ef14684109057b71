// A lookup from key text to its position in a list of keys, for the bulk
// read: every row of the table is looked up once, and std::unordered_map's
// chase through separate nodes cost a sixth of the start-up read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KeyIndex {
 public:
  static constexpr size_t npos = size_t(-1);

  // `keys` must outlive the index. Repeated keys map to their first position.
  explicit KeyIndex(const std::vector<std::string>& keys);

  size_t find(std::string_view key) const;  // position in keys, or npos
  size_t firstOf(size_t position) const { return firstOf_[position]; }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t position = 0;  // 1-based; 0 marks an empty slot
  };
  static uint32_t hashOf(std::string_view key);
  size_t probe(std::string_view key, uint32_t hash) const;  // its slot, or the empty one where it would go

  const std::vector<std::string>& keys_;
  std::vector<Slot> slots_;
  std::vector<size_t> firstOf_;
  size_t mask_ = 0;
};
