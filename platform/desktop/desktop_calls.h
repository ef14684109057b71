// What the screens ask of the desktop's shell, where it differs from the
// phone's: no hint packs for sale, the more-games and store pages only when
// the build has real addresses for them, and a note on screen when a page
// cannot be opened.
#pragma once

#include "widgets/platform_calls.h"

class DesktopCalls : public PlatformCalls {
 public:
  bool sellsHintPacks() override { return false; }
  bool hasMoreGamesPage() override;
  bool hasStorePage() override;
  void showMoreApps() override;
  void openURL(const char* address) override;
};
