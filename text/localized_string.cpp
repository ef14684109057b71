/*
 * Keeps one current language object and swaps it whole on each load. A language code becomes an
 * index, the index a file name, and the file a table that the object owns and frees in its
 * destructor. Look-ups go to that table and hand out pointers into it.
 */
#include "text/localized_string.h"

#include <cstring>
#include <string>

#include "text/language.h"
#include "text/string_table.h"

LocalizedString* g_pLocalizedString = nullptr;

static const char* resourceCode(int language) {
  // Indexed by language: both Chinese indices share "TC", and Japanese shares "EN" with English.
  static const char* const codes[] = {"EN", "TC", "TC", "EN"};
  return language >= 0 && language < 4 ? codes[language] : nullptr;
}

LocalizedString::~LocalizedString() { xnExtstrMini::Free(table); }

LocalizedString* LocalizedString::Share() { return g_pLocalizedString; }

int LocalizedString::languageIndexForCode(const char* code) {
  if (!code) return 0;
  // Only the start is compared, so a longer code such as "zh-Hant-HK" still gives 2.
  if (std::strncmp(code, "zh-Hans", 7) == 0) return 1;
  if (std::strncmp(code, "zh-Hant", 7) == 0) return 2;
  if (std::strncmp(code, "ja", 2) == 0) return 3;
  return 0;
}

// The index must be 0-3: the null resourceCode gives for others cannot be added to a string.
static std::string tableFileName(int language) { return std::string("String") + resourceCode(language) + ".txt"; }

bool LocalizedString::Create() {
  const int language = languageIndexForCode(defaultLanguageSource().languageCode().c_str());
  return Create(language, tableFileName(language).c_str());
}

bool LocalizedString::Create(int language, const char* fileName) {
  // The old table goes first, so `fileName` must not point into one of its texts.
  Destroy();
  g_pLocalizedString = new LocalizedString;
  g_pLocalizedString->language = language;
  g_pLocalizedString->table = xnExtstrMini::Import(fileName);
  return g_pLocalizedString->table != nullptr;
}

void LocalizedString::SetLocalized(int language) {
  // Checked before Create, so a bad index leaves the current object in place.
  if (resourceCode(language)) Create(language, tableFileName(language).c_str());
}

void LocalizedString::Destroy() {
  delete g_pLocalizedString;
  g_pLocalizedString = nullptr;
}

const char* LocalizedString::GetString(const char* key) const { return xnExtstrMini::GetString(table, key); }

const char* LocalizedString::GetResourcesPath() const { return resourceCode(language); }

const char* textOf(const char* key) { return LocalizedString::Share() ? LocalizedString::Share()->GetString(key) : key; }
