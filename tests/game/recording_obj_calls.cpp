/*
 * Keeps one process-wide record that the recording shell adds its calls to and reads its two
 * yes/no answers from, so entries and changed flags last until something resets them.
 */
#include "tests/game/recording_obj_calls.h"

ObjCallRecord& objCalls() {
  static ObjCallRecord record;
  return record;
}

RecordingPlatformCalls& recordingPlatformCalls() {
  static RecordingPlatformCalls calls;
  return calls;
}

void RecordingPlatformCalls::showInterstitial(int minimumSeconds) { objCalls().interstitials.push_back(minimumSeconds); }
bool RecordingPlatformCalls::sellsHintPacks() { return objCalls().sellsHintPacks; }
bool RecordingPlatformCalls::hasStorePage() { return objCalls().hasStorePage; }
void RecordingPlatformCalls::openURL(const char* address) { objCalls().openedUrls.push_back(address ? address : ""); }
