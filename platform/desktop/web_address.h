// Which addresses the desktop hands to the system browser.
#pragma once

// True for "http://" or "https://" (scheme in any letter case) followed by a
// host, with no spaces or control characters anywhere.
bool isWebAddress(const char* address);

// True for a web address whose host is a real one: not a name kept for
// examples and tests (example.com, .net and .org and their subdomains, and
// anything under .example, .invalid, .test or .localhost, or localhost).
// The build's placeholder addresses are of that kind.
bool leadsSomewhere(const char* address);
