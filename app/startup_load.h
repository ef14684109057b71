// The level catalogue and the saved progress, loaded while the splash shows.
// The catalogue's bytes are read on the main thread (the file service is the
// main thread's); a worker then parses and checks them, opens the store (its
// key derivation is the slow part) and reads every level's progress into
// objects of its own. The main thread takes the finished result over: the
// worker touches nothing of the game's state.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "core/puzzle_base.h"
#include "storage/sqlite_db.h"

class StartupLoad {
 public:
  static StartupLoad& shared();
  ~StartupLoad();

  // Starts the load unless the catalogue is loaded already (main thread,
  // after the store's folder and the catalogue's file source are set).
  void start();
  // True once the worker has finished, or when none was started; always
  // true unless waiting across frames (then finish waits in the frame).
  bool ready() const { return !acrossFrames_ || !worker_.joinable() || done_.load(std::memory_order_acquire); }
  // In real time the splash goes on drawing frames until the load is done,
  // so no frame waits for it. In simulated time (scripts, tests) the frame
  // that ends the splash waits instead, so that the timeline never depends
  // on how fast the machine loads. Off until set.
  void waitAcrossFrames(bool across) { acrossFrames_ = across; }
  // Hands the result to the game: the store becomes the store of the game,
  // the catalogue and progress PuzzleBase's instance. Waits for the worker
  // if it is still busy; without a load started, or when the worker failed
  // (logged), loads the usual way.
  void finish();
  // Ends a load the game never took: waits for the worker and drops what it
  // loaded. The programs call it before they return, on every way out, so
  // that no exit handler tears down what the worker is using (the store's
  // key derivation runs in the crypto library) while it works.
  void end();
  // True while a worker is started and not yet ended or taken over.
  bool running() const { return worker_.joinable(); }

 private:
  struct Result {
    std::unique_ptr<PuzzleBase> puzzles;
    sqliteDB::Owned store;
    ProgressTable progress;
    std::string failure;  // what the worker threw, if it threw
  };

  std::thread worker_;
  std::atomic<bool> done_{false};
  bool acrossFrames_ = false;
  Result result_;  // the worker's until done_
};
