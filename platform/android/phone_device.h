// The phone's device: the resources in the APK's assets (the file service
// reads them through SDL_RWops, so the root is ""), the app's internal
// storage as the writable folder, and the phone's preferred locales.
// Built only by the NDK; on the host the phone library takes the desktop's.
#pragma once

#include "platform/sdl/device.h"

namespace pelmora::android {

class PhoneDevice : public shell::Device {
 public:
  std::string resourceRoot() override;
  std::string writableFolder() override;
  LanguageSource& language() override;

 private:
  shell::PreferredLocaleLanguage language_;
};

}  // namespace pelmora::android
