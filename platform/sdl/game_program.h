// The game as a program on the SDL layer, the same on the desktop (main) and
// on the phone (SDL_main): the command line (options.h), the device's
// resource root, writable folder and language where the command line names
// none (device.h), GameApp on the shell, and the store closed at the end.
#pragma once

#include "platform/sdl/device.h"

namespace engine {
class Scene;
}

namespace pelmora::shell {

// A scene --demo shows instead of the game; null when the program has none.
using DemoScene = engine::Scene* (*)();

// What sets the two programs apart.
struct ProgramKind {
  Device& device;
  DemoScene demo = nullptr;
  bool fullScreen = false;  // without --size the window covers the display (the phone)
};

// The exit status: 0, 1 after a failure, 2 for a bad command line (each with a message on stderr).
int runGameProgram(int argc, char** argv, const ProgramKind& kind);

}  // namespace pelmora::shell
