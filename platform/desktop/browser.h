// Opening a web page in the desktop's browser, through xdg-open.
#pragma once

#include <string>

// Starts xdg-open with `address` as its one argument (no shell in between)
// and reaps it in the background, logging when it ends in failure (no
// browser set up, say). False with the reason in `why` when xdg-open cannot
// be started: it is not installed, or the address is not a web address.
bool openInBrowser(const char* address, std::string& why);
