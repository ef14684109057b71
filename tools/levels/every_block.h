// Whether a level needs all its blocks: taking away any one ordinary block
// lets the cart out in fewer moves.
#pragma once

#include "core/reachable.h"

bool everyBlockMatters(const BlockList& blocks, Cluster& scratch);
