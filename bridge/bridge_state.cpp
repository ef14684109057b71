/*
 * Keeps what the shell reports and hands it back as copies, so callers never hold a pointer into
 * the product list. Texts are cut to fixed fields on the way in, and lookups share one linear
 * search that runs under the caller's lock. Payment state, banner flag and interstitial clock are
 * atomics that need no lock, and time comes from a replaceable clock function.
 */
#include "bridge/bridge_state.h"

#include <cstring>
#include <ctime>

#include "bridge/bridge_text.h"

ProductInfo::ProductInfo(const char* id, const char* priceText, const char* nameText) {
  copyFitting(identifier, sizeof identifier, id);
  copyFitting(price, sizeof price, priceText);
  copyFitting(name, sizeof name, nameText);
}

void BridgeState::setPackageName(const char* name) {
  std::lock_guard lock(mutex_);
  copyFitting(packageName_, sizeof packageName_, name);
}

std::string BridgeState::packageName() const {
  std::lock_guard lock(mutex_);
  return packageName_;
}

// The result points into products_, whose elements a later push_back may move, so callers finish
// with it before they release the lock.
const ProductInfo* BridgeState::find(const char* identifier) const {
  if (!identifier) return nullptr;
  for (const ProductInfo& product : products_)
    if (std::strcmp(product.identifier, identifier) == 0) return &product;
  return nullptr;
}

void BridgeState::addProduct(const char* identifier, const char* price, const char* name) {
  ProductInfo product(identifier, price, name);  // cut first, so the comparison sees what is kept
  std::lock_guard lock(mutex_);
  // Search and append share one lock, so two threads reporting the same identifier cannot both add
  // it.
  if (!find(product.identifier)) products_.push_back(product);
}

int BridgeState::productCount() const {
  std::lock_guard lock(mutex_);
  return int(products_.size());
}

int BridgeState::productIndex(const char* identifier) const {
  std::lock_guard lock(mutex_);
  const ProductInfo* product = find(identifier);
  // The vector is contiguous, so subtracting its start gives the index: the third product gives 2.
  return product ? int(product - products_.data()) : -1;
}

bool BridgeState::productIdentifier(int index, char* identifier) const {
  std::lock_guard lock(mutex_);
  if (!identifier || index < 0 || size_t(index) >= products_.size()) return false;
  copyFitting(identifier, kProductTextSize, products_[size_t(index)].identifier);
  return true;
}

bool BridgeState::productNameAndPrice(const char* identifier, char* name, char* price) const {
  std::lock_guard lock(mutex_);
  const ProductInfo* product = find(identifier);
  if (!product || !name || !price) return false;
  copyFitting(name, kProductTextSize, product->name);
  copyFitting(price, kProductTextSize, product->price);
  return true;
}

bool BridgeState::productPrice(const char* identifier, char* price) const {
  std::lock_guard lock(mutex_);
  const ProductInfo* product = find(identifier);
  if (!product || !price) return false;
  copyFitting(price, kProductTextSize, product->price);
  return true;
}

void BridgeState::paymentStarted() { paymentState_.store(kPaymentUnderWay, std::memory_order_release); }

void BridgeState::paymentSucceeded() { paymentState_.store(kPaymentSucceeded, std::memory_order_release); }

void BridgeState::paymentFailed(const char* error) {
  {
    std::lock_guard lock(mutex_);
    copyFitting(lastError_, sizeof lastError_, error);
  }
  // This release store pairs with the acquire load in paymentState; moved above the block, it
  // could show the failure beside the previous error text.
  paymentState_.store(kPaymentFailed, std::memory_order_release);
}

void BridgeState::paymentFailedKeepingError() { paymentState_.store(kPaymentFailed, std::memory_order_release); }

int BridgeState::paymentState() const { return paymentState_.load(std::memory_order_acquire); }

void BridgeState::paymentLastError(char* error) const {
  std::lock_guard lock(mutex_);
  copyFitting(error, kPaymentErrorSize, lastError_);
}

void BridgeState::setBannerVisible(bool visible) { bannerVisible_.store(visible); }

bool BridgeState::bannerVisible() const { return bannerVisible_.load(); }

void BridgeState::restartInterstitialClock() { lastInterstitial_.store(bridgeNow()); }

// Restarted at 1000 with 60 seconds asked, this is false at 1059 and true at 1060. Before the
// first restart the stored time is 0, so on calendar time any ordinary interval is already due.
bool BridgeState::interstitialDue(int seconds) const { return bridgeNow() >= lastInterstitial_.load() + seconds; }

BridgeState& bridgeState() {
  static BridgeState state;
  return state;
}

static long long systemNow() { return static_cast<long long>(std::time(nullptr)); }

static std::atomic<BridgeClock> gClock{systemNow};

// Null is replaced here, so bridgeNow can call the stored pointer without a check.
void setBridgeClock(BridgeClock clock) { gClock.store(clock ? clock : systemNow); }

long long bridgeNow() { return gClock.load()(); }
