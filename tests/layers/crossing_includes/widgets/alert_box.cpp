// Core, bridge and support are all below the widgets.
#include "bridge/obj_calls.h"
#include "core/board.h"
#include "engine/render/label.h"
#include "support/look.h"
#include "widgets/alert_box.h"
