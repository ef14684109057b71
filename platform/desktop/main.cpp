// The desktop program: see platform/sdl/sdl_shell.h and `pelmora --help`.
#include "platform/desktop/demo_scene.h"
#include "platform/sdl/game_program.h"

int main(int argc, char** argv) {
  return pelmora::shell::runGameProgram(argc, argv, {pelmora::desktop::createDemoScene, false});
}
