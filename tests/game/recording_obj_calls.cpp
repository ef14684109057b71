#include "tests/game/recording_obj_calls.h"

#include "platform/obj_calls.h"

ObjCallRecord& objCalls() {
  static ObjCallRecord record;
  return record;
}

void ObjCalls::ADS_ShowInterstitial(int seconds) { objCalls().interstitials.push_back(seconds); }
void ObjCalls::OpenURL(const char* address) { objCalls().openedUrls.push_back(address ? address : ""); }
const char* ObjCalls::GetPackageName() { return kTestPackageName; }
