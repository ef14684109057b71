/*
 * Judges addresses by their text alone, without any lookup. The stricter check builds on the basic
 * one, cuts the host name out of the address and compares it with a list of reserved names.
 */
#include "platform/desktop/web_address.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

bool isWebAddress(const char* address) {
  if (!address) return false;
  size_t rest;
  if (strncasecmp(address, "http://", 7) == 0) rest = 7;
  else if (strncasecmp(address, "https://", 8) == 0) rest = 8;
  else return false;
  const char first = address[rest];
  if (first == '\0' || first == '/' || first == '?' || first == '#') return false;  // no host
  // Read as unsigned, since with a signed char the bytes of UTF-8 text would be negative and count
  // as control characters.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(address); *p; ++p)
    if (*p <= 0x20 || *p == 0x7F) return false;
  return true;
}

namespace {

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// `host` is `name` or one of its subdomains.
bool within(std::string_view host, std::string_view name) {
  if (host == name) return true;
  // The dot keeps whole labels together: "a.test" is within "test", "mytest" is not.
  return host.size() > name.size() && endsWith(host, name) && host[host.size() - name.size() - 1] == '.';
}

}  // namespace

bool leadsSomewhere(const char* address) {
  if (!isWebAddress(address)) return false;
  std::string host = std::strchr(address, ':') + 3;
  // The path goes first, so an '@' or ':' in it cannot be mistaken for part of the host:
  // "me@Test:80/x" becomes "me@Test:80", "Test:80", "Test" and then "test".
  host = host.substr(0, host.find_first_of("/?#"));
  if (const size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
  host = host.substr(0, host.find(':'));
  for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
  while (!host.empty() && host.back() == '.') host.pop_back();
  if (host.empty()) return false;
  for (const char* reserved : {"example.com", "example.net", "example.org", "example", "invalid", "test", "localhost"})
    if (within(host, reserved)) return false;
  return true;
}
