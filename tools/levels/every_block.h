// Whether a level needs all its blocks: without any one of its ordinary
// blocks the cart gets out in fewer moves.
#pragma once

#include "core/reachable.h"

// `cluster` is the level's whole cluster as exploreCluster leaves it, searched
// from the level (positions[0]) in `layout`. A block that moves in some
// shortest solution matters at once (that solution without its moves is
// shorter); only for the others is the board without the block searched.
bool everyBlockMatters(const Layout& layout, const Cluster& cluster, Cluster& scratch);

// The same from a block list alone, for callers without the cluster.
bool everyBlockMatters(const BlockList& blocks, Cluster& scratch);
