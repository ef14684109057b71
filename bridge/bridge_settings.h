// Advertising ids and the more-games address, fixed at build time (CMake cache
// variables). The store page's prefix is the game's own (game/CMakeLists.txt).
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
};

const BridgeSettings& bridgeSettings();
