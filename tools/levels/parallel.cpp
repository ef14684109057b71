/*
 * Runs the items on up to `jobs` threads that claim indices from one atomic counter, and returns
 * once all are done.
 */
#include "tools/levels/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

int resolveJobs(int jobs) {
  if (jobs > 0) return jobs;
  return std::max(1, int(std::thread::hardware_concurrency()));
}

void parallelFor(int count, int jobs, const std::function<void(int, int)>& work) {
  const int threads = std::min(resolveJobs(jobs), std::max(count, 1));
  std::atomic<int> next{0};
  auto run = [&](int thread) {
    for (int i = next++; i < count; i = next++) work(i, thread);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
  // The calling thread is worker 0, so one job starts no threads.
  run(0);
  for (std::thread& t : pool) t.join();
}
