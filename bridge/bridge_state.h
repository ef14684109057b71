// The bridge's process-wide state. The Java shell may report products and
// payment results from its own threads while the game reads them on the main
// thread: the product list, the package name and the error text share one
// mutex, and the payment state is one atomic word stored after the error text,
// so a reader that sees "failed" also sees why.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/obj_calls.h"

class BridgeState {
 public:
  void setPackageName(const char* name);
  std::string packageName() const;

  // Appends the product unless its identifier (exact match) is already listed: the first report wins.
  void addProduct(const char* identifier, const char* price, const char* name);
  int productCount() const;
  int productIndex(const char* identifier) const;
  // Copy-outs into kProductTextSize buffers; false (buffers untouched) when not found.
  bool productIdentifier(int index, char* identifier) const;
  bool productNameAndPrice(const char* identifier, char* name, char* price) const;
  bool productPrice(const char* identifier, char* price) const;

  void paymentStarted();
  void paymentSucceeded();
  void paymentFailed(const char* error);  // the text first, then the state
  void paymentFailedKeepingError();       // state 3, the last text stays
  int paymentState() const;
  void paymentLastError(char* error) const;  // into a kPaymentErrorSize buffer

  void setBannerVisible(bool visible);
  bool bannerVisible() const;

  void restartInterstitialClock();
  // True when at least `seconds` have passed since the clock last restarted.
  bool interstitialDue(int seconds) const;

 private:
  const ProductInfo* find(const char* identifier) const;  // caller holds mutex_

  mutable std::mutex mutex_;
  char packageName_[kPackageNameSize] = {};
  std::vector<ProductInfo> products_;
  char lastError_[kPaymentErrorSize] = {};
  std::atomic<int> paymentState_{kPaymentNone};
  std::atomic<long long> lastInterstitial_{0};
  std::atomic<bool> bannerVisible_{false};
};

// The one state of the process.
BridgeState& bridgeState();

// Calendar time in seconds; tests put their own clock in (null restores the real one).
using BridgeClock = long long (*)();
void setBridgeClock(BridgeClock clock);
long long bridgeNow();
