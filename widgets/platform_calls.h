// What the screens and the game ask of the platform shell: the banner, the
// more-games page, adverts, links, products, payments and rewarded videos.
// They call it through this interface so that a test can stand in for the
// shell; the default forwards to ObjCalls.
#pragma once

#include <string>

class PlatformCalls {
 public:
  virtual ~PlatformCalls() = default;
  virtual void showBanner(bool visible);
  virtual void showMoreApps();
  virtual void showInterstitial(int minimumSeconds);
  virtual void openURL(const char* address);
  virtual std::string packageName();
  virtual int productsCount();
  // The shell's price text of a product; "" when it knows none.
  virtual std::string productPrice(const char* identifier);
  virtual void buyProduct(const char* identifier);
  virtual int paymentState();
  virtual std::string paymentLastError();
  virtual bool rewardReady();
  virtual void showReward();
  // 1 once per earned reward.
  virtual int rewardStatus();
  // Whether this shell sells hint packs at all: the phone's does (its products
  // may still be on their way), the desktop's never does.
  virtual bool sellsHintPacks();
  // Whether the more-games page and the game's store page lead somewhere:
  // the phone's always do; the desktop's only when the build has real
  // addresses (its placeholders lead nowhere, and their buttons stay hidden).
  virtual bool hasMoreGamesPage();
  virtual bool hasStorePage();

  // The game's page in the store: the build's prefix and this package's name.
  std::string storePageAddress();
};

// The calls in use; ObjCalls until replaced.
PlatformCalls& platformCalls();
// Null restores the ObjCalls forwarder. The object is not owned.
void setPlatformCalls(PlatformCalls* calls);
