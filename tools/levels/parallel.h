// Spreads independent work items over threads. Each thread takes the next
// unclaimed index, so results must go into per-index slots to stay in order.
#pragma once

#include <functional>
#include <string>

// The most threads a command line may ask for; far above any machine's cores.
constexpr int kMaxJobs = 4096;

// 0 means one thread per core the process may use.
int resolveJobs(int jobs);

// Calls work(index, thread) for every index in [0, count), thread in [0, jobs).
// No item begins before every thread has started. Returns an empty string, or
// why not every thread could be started or why a work item threw (out of
// memory, say); then no further items are begun and the result is incomplete.
std::string parallelFor(int count, int jobs, const std::function<void(int index, int thread)>& work);
