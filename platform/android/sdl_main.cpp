// The phone's entry. SDL's activity, which our MainActivity extends, owns the
// window, the GL context, input and the life cycle, and calls SDL_main on its
// own thread once the surface exists, with the arguments the activity gives
// (none in a release). The game then runs as on the desktop, full screen.
#include <SDL_main.h>

#include "platform/sdl/game_program.h"

#ifdef __ANDROID__
#include "platform/android/phone_device.h"
using ProgramDevice = pelmora::android::PhoneDevice;
#else
// The phone library built on the host for the JVM tests reads the desktop's places.
using ProgramDevice = pelmora::shell::DesktopDevice;
#endif

int SDL_main(int argc, char* argv[]) {
  ProgramDevice device;
  return pelmora::shell::runGameProgram(argc, argv, {device, nullptr, true});
}
