// The thread pool behind the level tools: every item once, and a work item
// that throws (out of memory, say) ends the run with a reason, not an abort.
#include "tools/levels/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelFor, RunsEveryItemOnceOnAThreadItWasGiven) {
  struct Case {
    int count, jobs;
  };
  for (const Case c : {Case{0, 4}, Case{1, 1}, Case{1, 8}, Case{1000, 1}, Case{1000, 3}, Case{5, 64}}) {
    SCOPED_TRACE(testing::Message() << c.count << " items on " << c.jobs << " jobs");
    std::vector<std::atomic<int>> runs(size_t(c.count));
    std::atomic<bool> threadInRange{true};
    const std::string error = parallelFor(c.count, c.jobs, [&](int i, int thread) {
      ++runs[size_t(i)];
      if (thread < 0 || thread >= c.jobs) threadInRange = false;
    });
    EXPECT_EQ(error, "");
    EXPECT_TRUE(threadInRange);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(runs[size_t(i)], 1) << "item " << i;
  }
}

// Each thread holds a cluster's memory: threads past the cores (4096 took
// 3.5 GB) or past the items only add memory.
TEST(ParallelFor, NeverMoreThreadsThanCoresOrItems) {
  const int cores = resolveJobs(0);
  EXPECT_GE(cores, 1);
  EXPECT_LE(unsigned(cores), std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(resolveJobs(kMaxJobs), cores);
  EXPECT_EQ(resolveJobs(1), 1);
  EXPECT_EQ(threadsFor(1000, kMaxJobs), cores);
  EXPECT_EQ(threadsFor(1, kMaxJobs), 1);
  EXPECT_EQ(threadsFor(0, kMaxJobs), 1);
}

// Each thread's state is made by that thread, once, on its first item.
TEST(ParallelFor, EachThreadGetsAStateOfItsOwn) {
  struct State {
    std::thread::id owner = std::this_thread::get_id();
  };
  std::atomic<bool> ownStates{true};
  std::atomic<int> total{0};
  const std::string error = parallelForEach<State>(1000, 0, [&](int, State& state) {
    if (state.owner != std::this_thread::get_id()) ownStates = false;
    ++total;
  });
  EXPECT_EQ(error, "");
  EXPECT_TRUE(ownStates);
  EXPECT_EQ(total, 1000);
}

TEST(ParallelFor, AThrowingItemStopsTheRunAndSaysWhy) {
  struct Case {
    const char* name;
    void (*raise)();
    const char* reason;
  };
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "a work item failed: out of memory"},
      {"a message", [] { throw std::runtime_error("board 7 is damaged"); }, "a work item failed: board 7 is damaged"},
      {"not an exception", [] { throw 7; }, "a work item failed: unknown error"},
  };
  constexpr int kItems = 1'000'000;
  for (const Case& c : cases) {
    for (const int jobs : {1, 6}) {
      SCOPED_TRACE(testing::Message() << c.name << " on " << jobs << " jobs");
      std::atomic<int> begun{0};
      const std::string error = parallelFor(kItems, jobs, [&](int i, int) {
        ++begun;
        if (i == 20) c.raise();
      });
      EXPECT_EQ(error, c.reason);
      if (jobs == 1) {
        EXPECT_EQ(begun, 21) << "items begun after the failure";
      }
      EXPECT_LT(begun, kItems);
    }
  }
}

}  // namespace
