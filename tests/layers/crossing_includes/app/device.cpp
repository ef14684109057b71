// The application asks nothing of the platform: that is platform/'s to answer.
#include <SDL.h>
#ifdef __ANDROID__
#include <SDL_system.h>
#endif
