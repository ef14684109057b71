/*
 * Runs at most one worker at a time and passes what it loads through result_. After start, either
 * finish or end joins the thread before touching result_, then resets it, so a later start begins
 * with an empty one.
 */
#include "app/startup_load.h"

#include <exception>
#include <utility>

#include "text/exception_text.h"
#include "text/log.h"

StartupLoad& StartupLoad::shared() {
  static StartupLoad load;
  return load;
}

StartupLoad::~StartupLoad() {
  // A program ends the load before it returns; this is for one that did not.
  end();
}

void StartupLoad::start() {
  if (worker_.joinable() || PuzzleBase::hasInstance()) return;
  done_ = false;
  CatalogueFile catalogue = PuzzleBase::readInstanceCatalogue();
  const std::string storePath = sqliteDB::sharedPath();
  worker_ = std::thread([this, catalogue = std::move(catalogue), storePath] {
    // An exception must not leave the thread: that would end the program.
    try {
      result_.puzzles = std::make_unique<PuzzleBase>();
      result_.puzzles->loadCatalogue(catalogue);
      result_.store = sqliteDB::Open(storePath);
      result_.progress = readProgress(result_.store.get());
    } catch (...) {
      result_.failure = exceptionText(std::current_exception());
    }
    // Set after the catch, so a failed load also counts as ready and the splash moves on. The
    // release pairs with the acquire in ready.
    done_.store(true, std::memory_order_release);
  });
}

void StartupLoad::finish() {
  if (worker_.joinable()) {
    worker_.join();
    if (!result_.failure.empty()) {
      logLine("startup", "the load behind the splash failed (" + result_.failure + "); loading again");
    } else {
      sqliteDB::Adopt(std::move(result_.store));
      result_.puzzles->packs = installProgress(result_.progress);
      PuzzleBase::adopt(std::move(result_.puzzles));
    }
    // After a failure this drops whatever was made before the throw, such as a store already
    // opened.
    result_ = {};
  }
  PuzzleBase::getInstance();
}

void StartupLoad::end() {
  if (!worker_.joinable()) return;
  worker_.join();
  result_ = {};
}
