// Which addresses the desktop hands to the system browser.
#pragma once

// True for "http://" or "https://" (scheme in any letter case) followed by a
// host, with no spaces or control characters anywhere.
bool isWebAddress(const char* address);
