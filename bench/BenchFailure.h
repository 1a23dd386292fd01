#pragma once

#include <benchmark/benchmark.h>

#include <atomic>

namespace bench {

// A benchmark whose run did not do what it measures (the bot lost the level it times) is marked as an
// error and makes the whole run exit with status 1, so a script or CI that runs the benchmarks sees it.
inline std::atomic<int>& FailureCount() {
  static std::atomic<int> count{0};
  return count;
}

inline void Fail(benchmark::State& state, const char* why) {
  FailureCount() += 1;
  state.SkipWithError(why);
}

}  // namespace bench
