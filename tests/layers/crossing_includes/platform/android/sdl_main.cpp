// The two platforms stand side by side on the SDL layer.
#include "platform/desktop/web_address.h"
#include "platform/sdl/game_program.h"
