// The two platforms stand side by side on the SDL layer.
#include "platform/desktop/web_address.h"
#include "platform/sdl/game_program.h"
#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif
