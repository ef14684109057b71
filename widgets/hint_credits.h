// Credits the hints of a finished purchase and of an earned rewarded video
// exactly once, whether or not a store is still open: it asks the shell once a
// second on a clock of its own, so closing the store during a purchase or a
// video loses nothing. The store asks it for the outcome it is to show.
#pragma once

#include <string>

#include "engine/scene/node.h"

class HintCredits {
 public:
  // Hints added by a successful purchase, by product index.
  static constexpr int kProductHints[5] = {20, 70, 120, 170, 120};
  static constexpr int kRewardHints = 1;

  // Unsaved: paid for and added, but the file did not keep the hints (a
  // failed write, a store unreadable this run); they last for this run.
  enum class Outcome { None, Succeeded, Unsaved, Failed };
  struct Result {
    Outcome outcome = Outcome::None;
    int product = -1;
    std::string error;  // the shell's text of a failure
  };

  static HintCredits& shared();

  // Starts the once-a-second check; again after the director was reset.
  void start();
  // A purchase of product `product` (an index of kProductHints) was handed to the shell.
  void purchaseStarted(int product);
  bool purchasePending() const { return pending_ >= 0; }
  // Asks the shell now: credits an earned reward, and a purchase that ended.
  void check();
  // The outcome of the last purchase that ended, then forgotten.
  Result takeResult();

 private:
  // True when the file kept them.
  bool credit(int hints);

  engine::RefPtr<engine::Node> clock_;  // runs on its own, outside every scene
  int pending_ = -1;
  Result result_;
};
