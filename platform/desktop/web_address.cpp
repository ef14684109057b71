#include "platform/desktop/web_address.h"

#include <strings.h>

#include <cstring>

bool isWebAddress(const char* address) {
  if (!address) return false;
  size_t rest;
  if (strncasecmp(address, "http://", 7) == 0) rest = 7;
  else if (strncasecmp(address, "https://", 8) == 0) rest = 8;
  else return false;
  const char first = address[rest];
  if (first == '\0' || first == '/' || first == '?' || first == '#') return false;  // no host
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(address); *p; ++p)
    if (*p <= 0x20 || *p == 0x7F) return false;
  return true;
}
