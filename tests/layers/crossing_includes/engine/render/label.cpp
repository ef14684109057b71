// A relative include of a folder this one stands on, and one of a header beside it.
#include "../scene/node.h"
#include "label.h"
