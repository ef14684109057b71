// The same header reached from beside this file, by its relative path.
#include "../game/game_scene.h"
#include "./../game/block_sprite.h"
