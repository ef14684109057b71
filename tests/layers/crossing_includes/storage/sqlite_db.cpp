// The store stands on text, beside the bridge.
#include "bridge/bridge_state.h"
#include "text/log.h"
