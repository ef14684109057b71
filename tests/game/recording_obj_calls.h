// The tests' ObjCalls: no platform behind it, every call the game makes recorded.
#pragma once

#include <string>
#include <vector>

struct ObjCallRecord {
  std::vector<int> interstitials;  // the seconds of each ADS_ShowInterstitial
  std::vector<std::string> openedUrls;
};

ObjCallRecord& objCalls();
inline constexpr const char* kTestPackageName = "com.example.pelmora.test";
