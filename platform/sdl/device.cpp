/*
 * Finds the program's folders and language from environment variables and SDL. An empty folder
 * string means that none was found.
 */
#include "platform/sdl/device.h"

#include <SDL.h>

#include <cstdlib>

namespace pelmora::shell {

std::string withSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome == '/') return std::string(xdgDataHome) + "/pelmora/";
  if (home && *home) return std::string(home) + "/.local/share/pelmora/";
  return "";
}

std::string DesktopDevice::resourceRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("PELMORA_RESOURCES"); env && *env) return withSlash(env);
  std::string root;
  if (char* base = SDL_GetBasePath()) {
    // SDL's base path ends in a separator, so "/opt/p/bin/" gives "/opt/p/bin/../resources/".
    root = std::string(base) + "../resources/";
    SDL_free(base);
  }
  return root;
}

std::string DesktopDevice::writableFolder() {
  return defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

LanguageSource& DesktopDevice::language() { return language_; }

std::string languageCodeFromLocales(const SDL_Locale* locales) {
  if (!locales || !locales->language) return languageCodeFromLocale(nullptr);
  std::string name = locales->language;
  // Joins the parts in the POSIX form, so "zh" and "TW" become "zh_TW".
  if (locales->country && *locales->country) name += std::string("_") + locales->country;
  return languageCodeFromLocale(name.c_str());
}

std::string PreferredLocaleLanguage::languageCode() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string code = languageCodeFromLocales(locales);
  // One call frees the whole list, strings included, so the code is worked out before it; a null
  // list is accepted.
  SDL_free(locales);
  return code;
}

}  // namespace pelmora::shell
