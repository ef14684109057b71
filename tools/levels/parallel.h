// Spreads independent work items over threads. Each thread takes the next
// unclaimed index, so results must go into per-index slots to stay in order.
#pragma once

#include <functional>

// 0 means one thread per core.
int resolveJobs(int jobs);

// Calls work(index, thread) for every index in [0, count), thread in [0, jobs).
void parallelFor(int count, int jobs, const std::function<void(int index, int thread)>& work);
