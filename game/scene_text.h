// String-table look-ups of the game scene.
#pragma once

#include "support/localized_string.h"

// The text of `key` in the current language, or the key itself.
inline const char* localized(const char* key) {
  return LocalizedString::Share() ? LocalizedString::Share()->GetString(key) : key;
}
