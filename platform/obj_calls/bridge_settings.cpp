/*
 * Hands out one read-only set of build-time values, built on the first call and shared by later
 * ones.
 */
#include "platform/obj_calls/bridge_settings.h"

#include "bridge_settings_values.h"

const BridgeSettings& bridgeSettings() {
  // The values fill the fields by position, so their order must match the struct.
  static const BridgeSettings settings{PELMORA_CHARTBOOST_APP_ID,     PELMORA_CHARTBOOST_SIGNATURE,
                                       PELMORA_UNITYADS_GAME_ID,      PELMORA_ADMOB_APP_ID,
                                       PELMORA_ADMOB_INTERSTITIAL_ID, PELMORA_ADMOB_REWARD_ID,
                                       PELMORA_ADMOB_ID,              PELMORA_MORE_GAMES_URL,
                                       PELMORA_STORE_PAGE_PREFIX};
  return settings;
}
