// The engine stands beside core, bridge and storage, not on them; the engine's
// base and text below it are its own.
#include "bridge/obj_calls.h"
#include "core/puzzle_base.h"
#include "engine/ref.h"
#include "engine/scene/node.h"
#include "storage/sqlite_db.h"
#include "text/log.h"
