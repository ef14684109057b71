/*
 * Answers the screens' questions about web pages by checking their addresses, and opens pages
 * through one helper shared by both open calls.
 */
#include "platform/desktop/desktop_calls.h"

#include <string>

#include "bridge/bridge_settings.h"
#include "platform/desktop/browser.h"
#include "platform/desktop/web_address.h"
#include "text/localized_string.h"
#include "text/log.h"
#include "widgets/alert_box.h"

namespace {

void openPage(const char* address) {
  std::string why;
  if (openInBrowser(address, why)) return;
  // The reason goes to the log only; the player sees a text looked up by key.
  logLine("OpenURL", why + ", not opened");
  AlertBox::showNotice(textOf("link_not_opened"));
}

}  // namespace

bool DesktopCalls::hasMoreGamesPage() { return leadsSomewhere(bridgeSettings().moreGamesUrl); }
bool DesktopCalls::hasStorePage() { return leadsSomewhere(storePageAddress().c_str()); }
void DesktopCalls::showMoreApps() { openPage(bridgeSettings().moreGamesUrl); }
void DesktopCalls::openURL(const char* address) { openPage(address); }
