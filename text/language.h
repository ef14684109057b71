// The platform's current language code ("en", "ja", "zh-Hans", "zh-Hant", ...).
// The game asks through this interface so tests and other platforms plug in their own.
#pragma once

#include <string>

class LanguageSource {
 public:
  virtual ~LanguageSource() = default;
  virtual std::string languageCode() = 0;
};

// The desktop: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
class DesktopLanguage : public LanguageSource {
 public:
  std::string languageCode() override;
};

// A POSIX locale name ("zh_TW.UTF-8", "ja_JP", "de_DE@euro") as a language code:
// zh_CN and zh_SG give "zh-Hans", zh_TW and zh_HK "zh-Hant", others their
// lower-case language ("ja", "en"); null, empty, "C" and "POSIX" give "en".
std::string languageCodeFromLocale(const char* locale);

// The source used by LocalizedString::Create(); DesktopLanguage until set.
LanguageSource& defaultLanguageSource();
void setDefaultLanguageSource(LanguageSource* source);  // null restores DesktopLanguage
