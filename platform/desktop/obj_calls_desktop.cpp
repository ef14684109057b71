// ObjCalls on the desktop: there is no advertising network and no store, so
// adverts are never ready, there are no products and a purchase fails at once.
// Links open in the system browser.
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "bridge/bridge_settings.h"
#include "bridge/bridge_state.h"
#include "bridge/obj_calls.h"
#include "platform/desktop/web_address.h"
#include "text/log.h"

extern char** environ;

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

// The address is one argument of xdg-open, with no shell in between, and only
// web addresses go: a file or custom-scheme address could start a program.
void ObjCalls::OpenURL(const char* address) {
  if (!isWebAddress(address)) {
    logLine("OpenURL", "not an http or https address, ignored");
    return;
  }
  std::string argument = address;
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child;
  if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
    logLine("OpenURL", "xdg-open could not be started");
    return;
  }
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();  // reap it without blocking the frame
}

void ObjCalls::ShowMoreApps() { OpenURL(bridgeSettings().moreGamesUrl); }

const char* ObjCalls::GetPackageName() { return kDesktopPackageName; }


void ObjCalls::ExecPayment(int, const char*) { bridgeState().paymentFailed(kNoStoreError); }

