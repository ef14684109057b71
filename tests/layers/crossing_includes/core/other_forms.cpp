// The angle form and an indented include inside a condition count too.
#include <game/game_scene.h>
#ifdef SOMETHING
  #  include "screens/intro_scene.h"
#endif
#include <vector>
