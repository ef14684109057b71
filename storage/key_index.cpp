#include "storage/key_index.h"

KeyIndex::KeyIndex(const std::vector<std::string>& keys) : keys_(keys), firstOf_(keys.size()) {
  size_t size = 16;
  while (size < 2 * keys.size()) size *= 2;  // at most half full, so probe runs stay short
  slots_.resize(size);
  mask_ = size - 1;
  for (size_t i = 0; i < keys.size(); ++i) {
    const uint32_t hash = hashOf(keys[i]);
    Slot& slot = slots_[probe(keys[i], hash)];
    if (slot.position == 0) slot = Slot{hash, uint32_t(i + 1)};
    firstOf_[i] = slot.position - 1;
  }
}

// FNV-1a: short keys that differ in a few digits spread well enough.
uint32_t KeyIndex::hashOf(std::string_view key) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : key) hash = (hash ^ c) * 16777619u;
  return hash;
}

size_t KeyIndex::probe(std::string_view key, uint32_t hash) const {
  for (size_t at = hash & mask_;; at = (at + 1) & mask_) {
    const Slot& slot = slots_[at];
    if (slot.position == 0 || (slot.hash == hash && keys_[slot.position - 1] == key)) return at;
  }
}

size_t KeyIndex::find(std::string_view key) const {
  const Slot& slot = slots_[probe(key, hashOf(key))];
  return slot.position == 0 ? npos : slot.position - 1;
}
