// The process-wide localization object: the language's string table and key look-ups.
#pragma once

#include <string>

#include "text/checked_format.h"

struct xnExtstrMini;

class LocalizedString {
 public:
  LocalizedString() = default;
  ~LocalizedString();
  LocalizedString(const LocalizedString&) = delete;
  LocalizedString& operator=(const LocalizedString&) = delete;

  // The current object; null before the first Create.
  static LocalizedString* Share();
  // Picks the language from defaultLanguageSource() and loads "String" + code +
  // ".txt" through defaultFileSource(). The new object is current even when the
  // file cannot be read; the result says whether it was.
  static bool Create();
  // Like Create(), with the language index and the file name given.
  static bool Create(int language, const char* fileName);
  // Like Create(), with the language index given; an index outside 0-3 is ignored.
  static void SetLocalized(int language);
  // Releases the current object; nothing happens when there is none.
  static void Destroy();

  // 0 English and every unlisted language, 1 simplified Chinese, 2 traditional Chinese, 3 Japanese.
  static int languageIndexForCode(const char* code);

  // The text of `key`, or `key` itself when it is missing or no table was loaded.
  // Every replacing Create frees the texts, so use them at once.
  const char* GetString(const char* key) const;
  // "EN" or "TC"; null for an index outside 0-3 (-1 when never loaded).
  const char* GetResourcesPath() const;

  int language = -1;
  xnExtstrMini* table = nullptr;
};

extern LocalizedString* g_pLocalizedString;

// The text of `key` in the current language; the key itself when it is
// missing or there is no current object.
const char* textOf(const char* key);

// The text of `key` in the current language used as a printf format with
// `args`; the key itself when the text's conversions do not match the
// arguments, when the key is missing or when there is no current object.
template <class... Args>
std::string formatLocalized(const char* key, const Args&... args) {
  return formatChecked(textOf(key), key, args...);
}
