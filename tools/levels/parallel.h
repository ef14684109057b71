// Spreads independent work items over threads. Each thread takes the next
// unclaimed index, so results must go into per-index slots to stay in order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The most threads a command line may ask for; far above any machine's cores.
constexpr int kMaxJobs = 4096;

// The threads to run for `jobs`: one per core the process may use for 0, and
// never more than that. Each thread holds the memory of the cluster it
// searches (some megabytes for the hardest levels), so threads beyond the
// cores would only multiply the memory: 4096 took 3.5 GB.
int resolveJobs(int jobs);

// Calls work(index, thread) for every index in [0, count), thread in [0, jobs).
// No item begins before every thread has started. Returns an empty string, or
// why not every thread could be started or why a work item threw (out of
// memory, say); then no further items are begun and the result is incomplete.
std::string parallelFor(int count, int jobs, const std::function<void(int index, int thread)>& work);

// The threads parallelFor starts for `count` items on `jobs`: never more than items.
int threadsFor(int count, int jobs);

// parallelFor with a State of each thread's own (search memory, say), made by
// that thread on its first item, so it comes from memory the thread itself
// allocated and no other thread writes the cache lines it sits on; a thread
// that gets no item makes none. The states go when the run ends.
template <class State>
std::string parallelForEach(int count, int jobs, const std::function<void(int index, State& state)>& work) {
  // Two 64-byte lines: the processors here fetch lines in pairs.
  struct alignas(128) Own {
    State state;
  };
  std::vector<std::unique_ptr<Own>> states(size_t(threadsFor(count, jobs)));
  return parallelFor(count, jobs, [&](int index, int thread) {
    std::unique_ptr<Own>& own = states[size_t(thread)];
    if (!own) own = std::make_unique<Own>();
    work(index, own->state);
  });
}
