// Catalogue files from anywhere: loading must either accept the file or
// refuse it, and every level read afterwards must stay in bounds.
// An input starting with 'P' gives the leading levels of an otherwise
// complete catalogue, so the per-level checks are reached; any other input
// is the whole file.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/puzzle_base.h"
#include "storage/sqlite_db.h"
#include "tests/catalogue/catalogue_fixture.h"

static void require(bool holds) {
  if (!holds) std::abort();
}

// The catalogue half of init only: the store has nothing to do with the file.
class CatalogueOnly : public PuzzleBase {
 public:
  using PuzzleBase::PuzzleBase;
  bool init() override { return loadCatalogue(); }
};

// A whole catalogue without its '['; made once, before the first unit, so
// that no unit's time holds it (it was most of the slowest unit's).
static std::string gPadding;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cerr.setstate(std::ios::failbit);  // a refused file logs a line; thousands of them drown the fuzzer's own
  sqliteDB::Create("no-such-folder/UserData.db");  // a store that cannot open: reads give defaults at once
  gPadding = catalogueJson(kLevelCount).substr(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryFiles files;
  const bool padded = !bytes.empty() && bytes[0] == 'P';
  files.files["Level/puzzles.json"] = padded ? "[" + bytes.substr(1) + "," + gPadding : bytes;
  CatalogueOnly base(&files);
  const bool loaded = base.init();
  for (int index : {0, 1, 2, kLevelCount - 1, kLevelCount, -1, int(size) - 1}) {
    base.getDataAtIndex(index);
    require(base.current != nullptr);
    require(loaded || base.boardEntries.empty());
    for (const auto& entry : base.boardEntries) require(entry.size() >= 5);  // a playable entry has at least five fields
  }
  return 0;
}
