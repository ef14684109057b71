// What differs between the phone and the desktop, each behind one call: the
// program hands its device to runGameProgram, which asks it only where the
// command line names nothing.
#pragma once

#include <string>

#include "text/language.h"

struct SDL_Locale;

namespace pelmora::shell {

class Device {
 public:
  virtual ~Device() = default;
  // Where the resources are read from; ends in '/' unless empty.
  virtual std::string resourceRoot() = 0;
  // The writable folder (the database, captures); ends in '/' unless empty (no folder known).
  virtual std::string writableFolder() = 0;
  // The platform's language.
  virtual LanguageSource& language() = 0;
};

// The desktop, and the phone library built on the host for its tests: the
// resources at $PELMORA_RESOURCES, else resources/ beside the program's bin/
// folder (the build tree's layout); the writable folder defaultDataDir of
// $XDG_DATA_HOME and $HOME; the language of LC_ALL, LC_MESSAGES or LANG.
class DesktopDevice : public Device {
 public:
  std::string resourceRoot() override;
  std::string writableFolder() override;
  LanguageSource& language() override;

 private:
  DesktopLanguage language_;
};

// $XDG_DATA_HOME/pelmora/ (when absolute), else ~/.local/share/pelmora/, else "".
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// A folder with a '/' at its end, unless it is empty.
std::string withSlash(std::string folder);

// The first of SDL's preferred locales as a language code ("zh-Hant" for
// zh with TW or HK, "zh-Hans" for CN or SG, else the language, as for a
// POSIX locale); "en" when the list is null or empty.
std::string languageCodeFromLocales(const SDL_Locale* locales);

// The language of SDL's preferred locales (on the phone, the phone's, read by SDL from Java).
class PreferredLocaleLanguage : public LanguageSource {
 public:
  std::string languageCode() override;
};

}  // namespace pelmora::shell
