/*
 * Fills one constant record on the first call, by position, so the constants must follow the
 * struct's field order.
 */
#include "bridge/bridge_settings.h"

#include "bridge_settings_values.h"

const BridgeSettings& bridgeSettings() {
  static const BridgeSettings settings{kChartBoostAppId, kChartBoostSignature, kUnityAdsGameId,
                                       kAdmobAppId,      kAdmobInterstitialId, kAdmobRewardId,
                                       kAdmobId,         kMoreGamesUrl};
  return settings;
}
