/*
 * Works out a language code from the environment's locale variables, unless another source has
 * been set. The variables are tried in order, and the first with any text is cut down to language
 * and region.
 */
#include "text/language.h"

#include <cstdlib>
#include <cstring>

static std::string lowered(std::string text) {
  // Folds ASCII letters only, so the result does not depend on the C locale.
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
  return text;
}

std::string languageCodeFromLocale(const char* locale) {
  if (!locale) return "en";
  // Drop the character set and the modifier: "zh_TW.UTF-8@radical" -> "zh_TW".
  const std::string name(locale, std::strcspn(locale, ".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en";
  const size_t separator = name.find_first_of("_-");
  const std::string language = lowered(name.substr(0, separator));
  // Only Chinese needs its region; without one it stays plain "zh", while "de_AT" has already
  // become "de".
  if (language != "zh" || separator == std::string::npos) return language;
  const std::string region = lowered(name.substr(separator + 1));
  if (region == "cn" || region == "sg") return "zh-Hans";
  if (region == "tw" || region == "hk") return "zh-Hant";
  return language;
}

std::string DesktopLanguage::languageCode() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return languageCodeFromLocale(value);
  }
  return languageCodeFromLocale(nullptr);
}

// Not owned: a source set here must outlive its use.
static LanguageSource* gLanguage = nullptr;

LanguageSource& defaultLanguageSource() {
  static DesktopLanguage desktop;
  return gLanguage ? *gLanguage : desktop;
}

void setDefaultLanguageSource(LanguageSource* source) { gLanguage = source; }
