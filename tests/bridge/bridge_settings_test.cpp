/*
 * Holds each identifier and address of bridgeSettings() against a pattern; regex_match must
 * consume the whole string, so a stray space or a missing digit fails.
 */
#include "bridge/bridge_settings.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// A release build sets its own values with -D; the shell's networks reject ids of another form.
TEST(BridgeSettings, HaveTheFormsTheNetworksExpect) {
  const BridgeSettings& s = bridgeSettings();
  const std::regex unit("ca-app-pub-[0-9]{16}/[0-9]{10}");
  EXPECT_TRUE(std::regex_match(s.chartBoostAppId, std::regex("[0-9a-f]{24}"))) << s.chartBoostAppId;
  EXPECT_TRUE(std::regex_match(s.chartBoostSignature, std::regex("[0-9a-f]{40}"))) << s.chartBoostSignature;
  EXPECT_TRUE(std::regex_match(s.unityAdsGameId, std::regex("[0-9]{7}"))) << s.unityAdsGameId;
  // An app id joins its digit groups with "~", a unit id with "/", so one put in the other's place
  // fails.
  EXPECT_TRUE(std::regex_match(s.admobAppId, std::regex("ca-app-pub-[0-9]{16}~[0-9]{10}"))) << s.admobAppId;
  EXPECT_TRUE(std::regex_match(s.admobInterstitialId, unit)) << s.admobInterstitialId;
  EXPECT_TRUE(std::regex_match(s.admobRewardId, unit)) << s.admobRewardId;
  EXPECT_TRUE(std::regex_match(s.admobId, unit)) << s.admobId;
  // The non-digit before the last group makes it exactly 19 digits; a twentieth would not match.
  EXPECT_TRUE(std::regex_match(s.moreGamesUrl, std::regex("https?://[^ ]+[^0-9][0-9]{19}"))) << s.moreGamesUrl;
  EXPECT_TRUE(std::regex_match(s.storePagePrefix, std::regex("https?://[^ ]+"))) << s.storePagePrefix;
}

}  // namespace
