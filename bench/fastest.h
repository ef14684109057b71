// With --benchmark_repetitions, the fastest repetition as a statistic of its
// own (`_min`): on a shared machine the least disturbed run is the steadiest
// figure, where the mean and median move with whatever else runs.
#pragma once

#include <algorithm>
#include <vector>

inline double fastest(const std::vector<double>& times) {
  return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}
