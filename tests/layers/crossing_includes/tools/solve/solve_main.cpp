// The tools stand on core (and what core stands on) alone.
#include "core/board.h"
#include "engine/render/label.h"
#include "text/log.h"
