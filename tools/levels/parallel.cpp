#include "tools/levels/parallel.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "text/exception_text.h"

// The cores this process may run on (taskset narrows them), else all of the machine's.
static int usableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  return int(std::thread::hardware_concurrency());
}

int resolveJobs(int jobs) {
  const int cores = std::max(1, usableCores());
  return jobs > 0 ? std::min(jobs, cores) : cores;
}

int threadsFor(int count, int jobs) { return std::min(resolveJobs(jobs), std::max(count, 1)); }

std::string parallelFor(int count, int jobs, const std::function<void(int, int)>& work) {
  const int threads = threadsFor(count, jobs);
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  // Held shut until every thread has started, so that a pool that cannot be
  // completed stops before any item has taken memory the others need.
  std::atomic<bool> go{false};
  std::mutex failing;
  std::exception_ptr failure;  // the first exception a work item threw
  auto run = [&](int thread) {
    go.wait(false);
    try {
      for (int i = next++; i < count && !stop; i = next++) work(i, thread);
    } catch (...) {
      std::lock_guard lock(failing);
      if (!failure) failure = std::current_exception();
      stop = true;
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(size_t(threads));
  int started = 1;
  std::exception_ptr notStarted;
  for (; started < threads; ++started) {
    try {
      pool.emplace_back(run, started);
    } catch (...) {
      notStarted = std::current_exception();
      stop = true;
      break;
    }
  }
  go = true;
  go.notify_all();
  if (!notStarted) run(0);
  for (std::thread& t : pool) t.join();
  // Messages are built only now: out of memory, building one could throw with threads still running.
  if (notStarted)
    return "cannot start thread " + std::to_string(started + 1) + " of " + std::to_string(threads) + ": " +
           exceptionText(notStarted);
  if (failure) return "a work item failed: " + exceptionText(failure);
  return {};
}
