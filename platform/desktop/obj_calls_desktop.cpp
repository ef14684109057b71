// ObjCalls on the desktop: there is no advertising network and no store, so
// adverts are never ready, there are no products and a purchase fails at once.
// Links open in the system browser.
#include <string>

#include "bridge/bridge_settings.h"
#include "bridge/bridge_state.h"
#include "bridge/obj_calls.h"
#include "platform/desktop/browser.h"
#include "text/log.h"

static constexpr const char* kDesktopPackageName = "com.verolith.pelmora";
static constexpr const char* kNoStoreError = "Purchases are not available in the desktop version.";

void ObjCalls::onCreate() { ADS_Init(); }
void ObjCalls::GetProducts() {}
void ObjCalls::ADS_Init() { bridgeState().restartInterstitialClock(); }

void ObjCalls::AdsBannerInit(int, int, bool) {}
void ObjCalls::AdsBannerVisibled(bool visible) { bridgeState().setBannerVisible(visible); }
void ObjCalls::AdsBannerShutdown() {}

void ObjCalls::ADS_ShowInterstitial(int) {}
bool ObjCalls::ADS_HasInterstitialCached() { return false; }
bool ObjCalls::ADS_IsRewardReady() { return false; }
int ObjCalls::ADS_GetRewardStatus() { return -1; }
void ObjCalls::ADS_ShowReward() {}

void ObjCalls::OpenURL(const char* address) {
  std::string why;
  if (!openInBrowser(address, why)) logLine("OpenURL", why + ", not opened");
}

void ObjCalls::ShowMoreApps() { OpenURL(bridgeSettings().moreGamesUrl); }

const char* ObjCalls::GetPackageName() { return kDesktopPackageName; }


void ObjCalls::ExecPayment(int, const char*) { bridgeState().paymentFailed(kNoStoreError); }

