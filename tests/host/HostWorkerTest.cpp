/*
 * Checks that a stepped HostWorker holds posted jobs until WaitIdle, then runs them in posting
 * order, including those posted by a job, and that it still works once stepping is off.
 */
#include "host/HostWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(HostWorkerTest, SteppedJobsRunOnlyWhileAWaitLetsThemAndAllOfThemInOrder) {
  host::HostWorker worker;
  worker.SetStepped(true);
  std::atomic<int> ran{0};
  std::vector<int> order;  // the worker writes it only while this thread waits
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value, since the loop has moved on by the time the job runs.
    worker.Post([&, i] {
      order.push_back(i);
      ++ran;
    });
  }
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(ran.load(), 0) << "nothing runs between waits, however long the main thread takes";
  EXPECT_TRUE(worker.WaitIdle(5s));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

  worker.Post([&] { worker.Post([&] { ++ran; }); });
  EXPECT_TRUE(worker.WaitIdle(5s));
  EXPECT_EQ(ran.load(), 4) << "a job posted by a job runs within the same wait";

  worker.SetStepped(false);
  worker.Post([&] { ++ran; });
  EXPECT_TRUE(worker.WaitIdle(5s));
  EXPECT_EQ(ran.load(), 5);
}

}  // namespace
