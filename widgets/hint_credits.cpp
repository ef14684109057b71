/*
 * Turns finished payments and earned rewards into hints in PuzzleBase by polling platformCalls().
 * purchaseStarted notes the product, check waits until its payment has ended and records an
 * outcome, and takeResult hands that outcome over once.
 */
#include "widgets/hint_credits.h"

#include <iterator>
#include <utility>

#include "bridge/obj_calls.h"
#include "core/puzzle_base.h"
#include "text/log.h"
#include "widgets/platform_calls.h"

namespace {
constexpr const char* kClockKey = "hint_credits";
}

HintCredits& HintCredits::shared() {
  static HintCredits credits;
  return credits;
}

void HintCredits::start() {
  if (!clock_) {
    clock_ = engine::Node::create();
    // Never part of a scene: entering it by hand makes its schedule tick in
    // every scene and through every transition.
    clock_->onEnter();
  }
  // The key guards against a second timer when start is called again.
  if (!clock_->isScheduled(kClockKey)) clock_->schedule([this](float) { check(); }, 1.0f, kClockKey);
}

void HintCredits::purchaseStarted(int product) {
  if (product < 0 || product >= int(std::size(kProductHints))) {
    logLine("store", "purchase of an unknown product index ignored");
    return;
  }
  pending_ = product;
  result_ = {};
}

bool HintCredits::credit(int hints) { return PuzzleBase::getInstance()->addToTotalHint(hints); }

void HintCredits::check() {
  PlatformCalls& shell = platformCalls();
  if (shell.rewardStatus() == 1) credit(kRewardHints);
  if (!purchasePending()) return;
  const int state = shell.paymentState();
  if (state == kPaymentUnderWay) return;
  // A state that is neither under way, succeeded nor failed still ends the purchase, with outcome
  // None.
  result_ = {Outcome::None, pending_, {}};
  if (state == kPaymentSucceeded) {
    result_.outcome = credit(kProductHints[pending_]) ? Outcome::Succeeded : Outcome::Unsaved;
  } else if (state == kPaymentFailed) {
    result_.outcome = Outcome::Failed;
    result_.error = shell.paymentLastError();
  }
  // Forgetting the product keeps the next tick from crediting the same payment again.
  pending_ = -1;
}

HintCredits::Result HintCredits::takeResult() { return std::exchange(result_, {}); }
