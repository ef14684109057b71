// The tests' shell: no platform behind it, every call the game makes recorded.
#pragma once

#include <string>
#include <vector>

#include "widgets/platform_calls.h"

struct ObjCallRecord {
  std::vector<int> interstitials;  // the seconds of each interstitial request
  std::vector<std::string> openedUrls;
  bool sellsHintPacks = true;  // false: a shell like the desktop's
  bool hasStorePage = true;    // false: the desktop's with a placeholder address
};

inline constexpr const char* kTestPackageName = "com.example.pelmora.test";

class RecordingPlatformCalls : public PlatformCalls {
 public:
  void showInterstitial(int minimumSeconds) override;
  void openURL(const char* address) override;
  std::string packageName() override { return kTestPackageName; }
  bool sellsHintPacks() override;
  bool hasStorePage() override;
};

// The record, and the recording shell installed in its place while a test runs.
ObjCallRecord& objCalls();
RecordingPlatformCalls& recordingPlatformCalls();
