// A core file that includes a header of the game, two layers up.
#include "core/board.h"
#include "game/game_scene.h"
