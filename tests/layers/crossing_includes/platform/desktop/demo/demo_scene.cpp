// The engine's demonstration uses the engine alone, not the game's look.
#include "engine/render/label.h"
#include "support/look.h"
