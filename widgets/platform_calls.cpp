/*
 * Passes platform requests on to ObjCalls and turns its character buffers into strings. Callers
 * reach it through platformCalls(), which returns the built-in forwarder until setPlatformCalls
 * puts another object in its place.
 */
#include "widgets/platform_calls.h"

#include "bridge/obj_calls.h"
#include "store_page.h"

void PlatformCalls::showBanner(bool visible) { ObjCalls::AdsBannerVisibled(visible); }
void PlatformCalls::showMoreApps() { ObjCalls::ShowMoreApps(); }
void PlatformCalls::showInterstitial(int minimumSeconds) { ObjCalls::ADS_ShowInterstitial(minimumSeconds); }
void PlatformCalls::openURL(const char* address) { ObjCalls::OpenURL(address); }
std::string PlatformCalls::packageName() { return ObjCalls::GetPackageName(); }
int PlatformCalls::productsCount() { return ObjCalls::GetProductsCount(); }

std::string PlatformCalls::productPrice(const char* identifier) {
  // The shell leaves the buffer as it was for a product it does not know, so
  // it starts empty: an unknown product shows no price rather than stale bytes.
  char price[kProductTextSize] = {};
  if (!ObjCalls::GetProductPrice(identifier, price)) return {};
  // Ends the text inside the buffer even if the shell filled it to the last byte, since the
  // conversion to a string reads up to a zero.
  price[kProductTextSize - 1] = '\0';
  return price;
}

void PlatformCalls::buyProduct(const char* identifier) { ObjCalls::BuyProductIdentifier(identifier); }
int PlatformCalls::paymentState() { return ObjCalls::GetPaymentState(); }

std::string PlatformCalls::paymentLastError() {
  // No success flag is checked here; the zeroed buffer makes an error the shell did not write come
  // out as an empty string.
  char error[kPaymentErrorSize] = {};
  ObjCalls::GetPaymentLastError(error);
  error[kPaymentErrorSize - 1] = '\0';
  return error;
}

bool PlatformCalls::rewardReady() { return ObjCalls::ADS_IsRewardReady(); }
void PlatformCalls::showReward() { ObjCalls::ADS_ShowReward(); }
int PlatformCalls::rewardStatus() { return ObjCalls::ADS_GetRewardStatus(); }
bool PlatformCalls::sellsHintPacks() { return true; }
bool PlatformCalls::hasMoreGamesPage() { return true; }
bool PlatformCalls::hasStorePage() { return true; }
std::string PlatformCalls::storePageAddress() { return kStorePagePrefix + packageName(); }

namespace {
PlatformCalls gForwarder;
PlatformCalls* gCalls = &gForwarder;
}  // namespace

PlatformCalls& platformCalls() { return *gCalls; }
// Null brings the forwarder back. Only the pointer is stored, so the caller must keep the object
// alive while it is set.
void setPlatformCalls(PlatformCalls* calls) { gCalls = calls ? calls : &gForwarder; }
