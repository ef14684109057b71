// The desktop program: see platform/sdl/sdl_shell.h and `pelmora --help`.
#include "platform/desktop/demo/demo_scene.h"
#include "platform/sdl/game_program.h"
#include "widgets/platform_calls.h"

namespace {

// The desktop shell has no store: the screens say hint packs are sold on phones.
class DesktopCalls : public PlatformCalls {
 public:
  bool sellsHintPacks() override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  DesktopCalls calls;
  setPlatformCalls(&calls);
  pelmora::shell::DesktopDevice device;
  const int status = pelmora::shell::runGameProgram(argc, argv, {device, pelmora::desktop::createDemoScene, false});
  setPlatformCalls(nullptr);
  return status;
}
