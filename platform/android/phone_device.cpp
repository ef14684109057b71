/*
 * Answers with an empty resource root and SDL's internal storage folder, or an empty writable
 * folder when SDL returns null.
 */
#include "platform/android/phone_device.h"

#include <SDL_system.h>

namespace pelmora::android {

std::string PhoneDevice::resourceRoot() { return ""; }

std::string PhoneDevice::writableFolder() {
  const char* internal = SDL_AndroidGetInternalStoragePath();
  return internal ? shell::withSlash(internal) : std::string();
}

LanguageSource& PhoneDevice::language() { return language_; }

}  // namespace pelmora::android
