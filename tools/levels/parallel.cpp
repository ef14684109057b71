#include "tools/levels/parallel.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

// The cores this process may run on (taskset narrows them), else all of the machine's.
static int usableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return int(std::thread::hardware_concurrency());
}

int resolveJobs(int jobs) {
  if (jobs > 0) return jobs;
  return std::max(1, usableCores());
}

std::string parallelFor(int count, int jobs, const std::function<void(int, int)>& work) {
  const int threads = std::min(resolveJobs(jobs), std::max(count, 1));
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  auto run = [&](int thread) {
    for (int i = next++; i < count && !stop; i = next++) work(i, thread);
  };
  std::vector<std::thread> pool;
  std::string error;
  for (int t = 1; t < threads && error.empty(); ++t) {
    try {
      pool.emplace_back(run, t);
    } catch (const std::system_error& e) {
      stop = true;
      error = "cannot start thread " + std::to_string(t + 1) + " of " + std::to_string(threads) + ": " + e.what();
    }
  }
  if (error.empty()) run(0);
  for (std::thread& t : pool) t.join();
  return error;
}
