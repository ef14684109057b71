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

static const std::string& padding() {
  static const std::string levels = catalogueJson(kLevelCount).substr(1);  // without its '['
  return levels;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    std::cerr.setstate(std::ios::failbit);  // a refused file logs a line; thousands of them drown the fuzzer's own
    sqliteDB::Create("no-such-folder/UserData.db");  // a store that cannot open: reads give defaults at once
    return true;
  }();
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryFiles files;
  const bool padded = !bytes.empty() && bytes[0] == 'P';
  files.files["Level/puzzles.json"] = padded ? "[" + bytes.substr(1) + "," + padding() : bytes;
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
