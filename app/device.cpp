/*
 * Finds the folders and the language the program starts with, with one set of device functions per
 * platform, picked at compile time. The helpers above the platform split take their inputs as
 * arguments and are built for both; the functions below it ask SDL or the environment and shape
 * the answers.
 */
#include "app/device.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

static std::string withSlash(std::string folder) {
  // An empty folder stays empty: a slash added to it would name the filesystem root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome == '/') return std::string(xdgDataHome) + "/pelmora/";
  if (home && *home) return std::string(home) + "/.local/share/pelmora/";
  return "";
}

std::string resourceRootBeside(const std::string& programFolder) {
  const std::string built = programFolder + "../resources/";
  std::error_code ec;
  // Passing the error code makes a failed lookup count as no archive instead of throwing.
  if (std::filesystem::is_regular_file(built + "Resources.zip", ec)) return built;
  return programFolder + "../share/pelmora/";
}

std::string languageCodeFromLocales(const SDL_Locale* locales) {
  if (!locales || !locales->language) return languageCodeFromLocale(nullptr);
  std::string name = locales->language;
  // Language zh with country TW becomes zh_TW; without a country, zh goes on alone.
  if (locales->country && *locales->country) name += std::string("_") + locales->country;
  return languageCodeFromLocale(name.c_str());
}

#ifdef __ANDROID__

std::string deviceResourceRoot() { return ""; }

std::string deviceWritableFolder() {
  const char* internal = SDL_AndroidGetInternalStoragePath();
  return internal ? withSlash(internal) : std::string();
}

namespace {
class PhoneLanguage : public LanguageSource {
 public:
  std::string languageCode() override {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code = languageCodeFromLocales(locales);
    // The caller owns the list SDL returned, and code no longer needs it.
    SDL_free(locales);
    return code;
  }
};
}  // namespace

LanguageSource& deviceLanguage() {
  static PhoneLanguage phone;
  return phone;
}

#else

std::string deviceResourceRoot() {
  if (const char* env = std::getenv("PELMORA_RESOURCES"); env && *env) return withSlash(env);
  std::string root;
  if (char* base = SDL_GetBasePath()) {
    root = resourceRootBeside(base);
    SDL_free(base);
  }
  return root;
}

std::string deviceWritableFolder() { return defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

LanguageSource& deviceLanguage() {
  static DesktopLanguage desktop;
  return desktop;
}

#endif
