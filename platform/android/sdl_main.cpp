// The phone's entry. SDL's activity, which our MainActivity extends, owns the
// window, the GL context, input and the life cycle, and calls SDL_main on its
// own thread once the surface exists, with the arguments the activity gives
// (none in a release). The game then runs as on the desktop, full screen.
#include <SDL_main.h>

#include "platform/sdl/game_program.h"

int SDL_main(int argc, char* argv[]) { return pelmora::shell::runGameProgram(argc, argv, {nullptr, true}); }
