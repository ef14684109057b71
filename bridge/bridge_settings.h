// Advertising ids and web addresses, fixed at build time (CMake cache variables).
#pragma once

struct BridgeSettings {
  const char* chartBoostAppId;
  const char* chartBoostSignature;
  const char* unityAdsGameId;
  const char* admobAppId;
  const char* admobInterstitialId;
  const char* admobRewardId;
  const char* admobId;
  const char* moreGamesUrl;
  const char* storePagePrefix;  // the package name follows it
};

const BridgeSettings& bridgeSettings();
