#include "app/startup_load.h"

#include <utility>

StartupLoad& StartupLoad::shared() {
  static StartupLoad load;
  return load;
}

StartupLoad::~StartupLoad() {
  // The program may end during the splash; the worker's objects go with it.
  if (worker_.joinable()) worker_.join();
}

void StartupLoad::start() {
  if (worker_.joinable() || PuzzleBase::hasInstance()) return;
  done_ = false;
  CatalogueFile catalogue = PuzzleBase::readInstanceCatalogue();
  const std::string storePath = sqliteDB::sharedPath();
  worker_ = std::thread([this, catalogue = std::move(catalogue), storePath] {
    result_.puzzles = std::make_unique<PuzzleBase>();
    result_.puzzles->loadCatalogue(catalogue);
    result_.store = sqliteDB::Open(storePath);
    result_.progress = readProgress(result_.store.get());
    done_.store(true, std::memory_order_release);
  });
}

void StartupLoad::finish() {
  if (worker_.joinable()) {
    worker_.join();
    sqliteDB::Adopt(std::move(result_.store));
    result_.puzzles->packs = installProgress(result_.progress);
    PuzzleBase::adopt(std::move(result_.puzzles));
    result_ = {};
  }
  PuzzleBase::getInstance();
}
