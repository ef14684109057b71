// What differs between the phone and the desktop, each behind one call. On
// Android each asks the platform; everywhere else (the desktop, and the phone
// library built on the host for its tests) each gives the desktop's answer.
#pragma once

#include <string>

#include "text/language.h"

struct SDL_Locale;

// Where the resources are read from. Android: "" (the APK's assets, which
// the file service reads through SDL_RWops); elsewhere $PELMORA_RESOURCES,
// else resourceRootBeside the program's folder. Ends in '/' unless empty.
std::string deviceResourceRoot();

// For a program in `programFolder` (ending in '/'): resources/ beside it
// when that holds Resources.zip (the build tree: build/bin, build/resources),
// else share/pelmora/ beside it (an installed program: PREFIX/bin,
// PREFIX/share/pelmora).
std::string resourceRootBeside(const std::string& programFolder);

// The writable folder (the database, captures). Android: the app's internal
// storage; elsewhere defaultDataDir of $XDG_DATA_HOME and $HOME. Ends in
// '/' unless empty (no folder known).
std::string deviceWritableFolder();

// The platform's language. Android: SDL's preferred locales (the phone's,
// read by SDL from Java); elsewhere LC_ALL, LC_MESSAGES or LANG.
LanguageSource& deviceLanguage();

// $XDG_DATA_HOME/pelmora/ (when absolute), else ~/.local/share/pelmora/, else "".
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// The first of SDL's preferred locales as a language code ("zh-Hant" for
// zh with TW or HK, "zh-Hans" for CN or SG, else the language, as for a
// POSIX locale); "en" when the list is null or empty.
std::string languageCodeFromLocales(const SDL_Locale* locales);
