/*
 * Exercises BridgeState, the meeting point of what the shell reports and what the game asks:
 * products, the payment state with its error text, the package name and the interstitial clock.
 * Each test builds a state of its own, so only the replaceable clock is shared and has to be put
 * back. The last test runs reports and reads on separate threads, to check that a state never
 * becomes visible before the text that belongs to it.
 */
#include "bridge/bridge_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The repeated identifier changes neither the count nor the stored texts, and an index follows the
// order of first reports: the 70-hint product is 1 although it was the third call.
TEST(BridgeState, FirstReportOfAProductWins) {
  BridgeState state;
  EXPECT_EQ(state.productCount(), 0);
  state.addProduct("pelmora_30_hints", "$0.99", "30 Hints");
  state.addProduct("pelmora_30_hints", "$9.99", "Changed");
  state.addProduct("pelmora_70_hints", "$1.99", "70 Hints");
  EXPECT_EQ(state.productCount(), 2);
  char name[kProductTextSize], price[kProductTextSize];
  ASSERT_TRUE(state.productNameAndPrice("pelmora_30_hints", name, price));
  EXPECT_STREQ(name, "30 Hints");
  EXPECT_STREQ(price, "$0.99");
  EXPECT_EQ(state.productIndex("pelmora_70_hints"), 1);
  EXPECT_EQ(state.productIndex("PELMORA_70_HINTS"), -1);  // identifiers compare exactly
  char identifier[kProductTextSize];
  ASSERT_TRUE(state.productIdentifier(1, identifier));
  EXPECT_STREQ(identifier, "pelmora_70_hints");
  EXPECT_FALSE(state.productIdentifier(2, identifier));
  EXPECT_FALSE(state.productIdentifier(-1, identifier));
}

TEST(BridgeState, UnknownProductLeavesTheBufferUntouched) {
  BridgeState state;
  char price[kProductTextSize];
  std::memset(price, '#', sizeof price);
  EXPECT_FALSE(state.productPrice("pelmora_30_hints", price));
  EXPECT_FALSE(state.productPrice(nullptr, price));
  EXPECT_EQ(price[0], '#');
  EXPECT_EQ(state.productIndex(nullptr), -1);
}

// The error text has a life apart from the state: "declined" is still there after a success, and
// paymentFailedKeepingError reports a failure without replacing it. Before any failure the text is
// empty.
TEST(BridgeState, PaymentStates) {
  BridgeState state;
  char error[kPaymentErrorSize];
  EXPECT_EQ(state.paymentState(), kPaymentNone);
  state.paymentFailedKeepingError();
  state.paymentLastError(error);
  EXPECT_EQ(state.paymentState(), kPaymentFailed);
  EXPECT_STREQ(error, "");
  state.paymentStarted();
  EXPECT_EQ(state.paymentState(), kPaymentUnderWay);
  state.paymentFailed("declined");
  state.paymentSucceeded();
  EXPECT_EQ(state.paymentState(), kPaymentSucceeded);
  state.paymentFailedKeepingError();
  state.paymentLastError(error);
  EXPECT_STREQ(error, "declined");
}

// Each limit is the field size less the terminator: 300 characters become 255, and 2000 become
// 1023. A null price is stored as an empty text.
TEST(BridgeState, LongTextsAreCutToTheirFields) {
  BridgeState state;
  state.setPackageName(std::string(300, 'p').c_str());
  EXPECT_EQ(state.packageName(), std::string(255, 'p'));
  state.paymentFailed(std::string(2000, 'e').c_str());
  char error[kPaymentErrorSize];
  state.paymentLastError(error);
  EXPECT_EQ(std::string(error), std::string(1023, 'e'));
  const ProductInfo product(std::string(300, 'i').c_str(), nullptr, "name");
  EXPECT_EQ(std::strlen(product.identifier), 255u);
  EXPECT_STREQ(product.price, "");
}

long long g_now = 0;
long long testNow() { return g_now; }

TEST(BridgeState, InterstitialIntervalFollowsTheClock) {
  setBridgeClock(testNow);
  BridgeState state;
  g_now = 1000;
  state.restartInterstitialClock();
  g_now = 1119;
  // 119 seconds have passed since the restart at 1000; at 1120 it is 120, and the interval counts
  // as over when exactly reached.
  EXPECT_FALSE(state.interstitialDue(120));
  g_now = 1120;
  EXPECT_TRUE(state.interstitialDue(120));
  setBridgeClock(nullptr);
  EXPECT_GT(bridgeNow(), 1000000000);  // the real calendar clock again
}

TEST(BridgeState, AReaderThatSeesAFailureSeesItsText) {
  // In lock step: the shell reports failure i, with a text of its own, while
  // the game waits for "failed"; the game must then read failure i's text,
  // never the one before it. A third thread keeps reading the text too, so the
  // shell often waits for it between its two stores and a wrong order shows.
  BridgeState state;
  const int kRounds = 2000;
  auto text = [](int i) { return "failure " + std::to_string(i); };
  // Both start at -1 so that round 0 waits too. The shell leaves failure i standing until `read`
  // reaches i, and the game looks for the next failure only once `restarted` reaches i; otherwise
  // it could see failure i again and count its text as stale.
  std::atomic<int> read{-1}, restarted{-1};
  std::atomic<bool> done{false};
  std::thread busy([&] {
    char error[kPaymentErrorSize];
    while (!done) state.paymentLastError(error);
  });
  std::thread shell([&] {
    for (int i = 0; i < kRounds; ++i) {
      state.paymentFailed(text(i).c_str());
      while (read.load() < i) std::this_thread::yield();
      state.paymentStarted();
      restarted = i;
    }
  });
  int stale = 0;
  for (int i = 0; i < kRounds; ++i) {
    while (state.paymentState() != kPaymentFailed) {
    }
    char error[kPaymentErrorSize];
    state.paymentLastError(error);
    // Counted, not asserted: an ASSERT would return while the threads are still joinable, and
    // their destructors would end the process.
    if (error != text(i)) ++stale;
    read = i;
    while (restarted.load() < i) std::this_thread::yield();
  }
  shell.join();
  done = true;
  busy.join();
  EXPECT_EQ(stale, 0);
}

}  // namespace
