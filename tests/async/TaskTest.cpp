/*
 * Pins down how tasks, their sources and the run queue work together. A coroutine runs at once up
 * to its first unfinished wait; completing the source only queues the waiters, and RunPending
 * resumes them on the thread that calls it. Most tests therefore start a coroutine on a source's
 * task, complete the source, drain the queue and only then read results. The queue, the timers and
 * the error reporter are shared through the process, so they have to be cleared between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "async/Delay.h"
#include "async/Forget.h"
#include "async/TaskCompletionSource.h"
#include "async/WhenAll.h"
#include "async/WhenAny.h"
#include "engine/core/World.h"

namespace {

using async::Runtime;
using async::Task;
using async::TaskCompletionSource;

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Main().Reset(); }
  void TearDown() override {
    Runtime::Main().Reset();
    // Reporters installed by the tests capture locals by reference, so one left in place would
    // write to variables that no longer exist.
    async::SetErrorReporter(nullptr);
  }
};

// The trace shows how far the coroutine has come on either side of its wait. The list is held by
// pointer, so it must outlive the task.
Task<int> AddAfter(Task<int> input, int amount, std::vector<std::string>* trace) {
  trace->push_back("before wait");
  int value = co_await input;
  trace->push_back("after wait");
  co_return value + amount;
}

TEST_F(TaskTest, RunsSynchronouslyUntilItsFirstWait) {
  TaskCompletionSource<int> source;
  std::vector<std::string> trace;
  Task<int> task = AddAfter(source.GetTask(), 1, &trace);
  EXPECT_EQ(trace, (std::vector<std::string>{"before wait"}));
  EXPECT_FALSE(task.IsCompleted());

  source.SetResult(41);
  EXPECT_EQ(trace.size(), 1u) << "continuations resume from the run queue, not inside SetResult";
  // Only now does the coroutine go on: 41 comes out of the wait, 1 is added and the task ends with
  // 42.
  Runtime::Main().RunPending();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, AwaitingAFinishedTaskDoesNotSuspend) {
  std::vector<std::string> trace;
  // RunPending is not called in this test, so a finished task here means the coroutine never went
  // through the queue.
  Task<int> task = AddAfter(async::FromResult(1), 1, &trace);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 2);
}

TEST_F(TaskTest, TwoAwaitersOfOnePendingTaskBothResumeWithTheResult) {
  TaskCompletionSource<int> source;
  std::vector<std::string> trace;
  Task<int> first = AddAfter(source.GetTask(), 1, &trace);
  Task<int> second = AddAfter(source.GetTask(), 2, &trace);
  source.SetResult(10);
  Runtime::Main().RunPending();
  EXPECT_EQ(first.Result(), 11);
  EXPECT_EQ(second.Result(), 12);
}

// Throws after the wait, so the exception arises in the resumed part, where no caller is on the
// stack, and has to travel through the task.
Task<void> Fails(Task<void> gate) {
  co_await gate;
  throw std::runtime_error("boom");
}

Task<std::string> CatchesFrom(Task<void> failing) {
  try {
    co_await failing;
  } catch (const std::runtime_error& e) {
    co_return std::string("caught ") + e.what();
  }
  // Reached only if the failure got lost on its way, which makes the result differ from "caught
  // boom".
  co_return std::string("nothing");
}

TEST_F(TaskTest, AnExceptionReachesTheAwaiter) {
  TaskCompletionSource<void> gate;
  Task<void> failing = Fails(gate.GetTask());
  Task<std::string> catcher = CatchesFrom(failing);
  gate.SetResult();
  // One call is enough for the whole chain: resuming Fails queues the catcher, and work queued
  // while the queue is being drained still runs in the same call.
  Runtime::Main().RunPending();
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_EQ(catcher.Result(), "caught boom");
}

TEST_F(TaskTest, OnlyTheFirstCompletionCounts) {
  TaskCompletionSource<int> source;
  // The return value tells whether this call was the one that ended the task; the later result and
  // exception are refused and 1 stays.
  EXPECT_TRUE(source.TrySetResult(1));
  EXPECT_FALSE(source.TrySetResult(2));
  EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
  EXPECT_EQ(source.GetTask().Result(), 1);
}

TEST_F(TaskTest, ForgetReportsAFailureAsTwoLinesAndIgnoresCancellation) {
  std::vector<std::string> lines;
  // Each report adds two entries, so a size of two below means exactly one report: the failure
  // made it and the cancellation added nothing.
  async::SetErrorReporter([&](const std::string& message, const std::string& trace) {
    lines.push_back(message);
    lines.push_back(trace);
  });
  TaskCompletionSource<void> gate;
  async::Forget(Fails(gate.GetTask()));
  TaskCompletionSource<void> cancelled;
  async::Forget(cancelled.GetTask());
  gate.SetResult();
  cancelled.SetCanceled();
  Runtime::Main().RunPending();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "boom");
  EXPECT_NE(lines[1].find("runtime_error"), std::string::npos);
}

TEST_F(TaskTest, WhenAllKeepsOrderAndWhenAnyTakesTheFirstToFinish) {
  TaskCompletionSource<int> a, b;
  Task<std::vector<int>> all = async::WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
  Task<Task<int>> any = async::WhenAny(a.GetTask(), b.GetTask());
  // The second source finishes first on purpose. WhenAny hands back the task that won, so its
  // value is read through two Result calls, while WhenAll still gives {1, 2}, in list order and
  // not in order of finishing.
  b.SetResult(2);
  Runtime::Main().RunPending();
  ASSERT_TRUE(any.IsCompleted());
  EXPECT_EQ(any.Result().Result(), 2);
  EXPECT_FALSE(all.IsCompleted());
  a.SetResult(1);
  Runtime::Main().RunPending();
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

  TaskCompletionSource<void> ok, bad;
  Task<void> joined = async::WhenAll(std::vector<Task<void>>{ok.GetTask(), bad.GetTask()});
  bad.SetException(std::make_exception_ptr(std::runtime_error("second failed")));
  Runtime::Main().RunPending();
  EXPECT_FALSE(joined.IsCompleted()) << "waits for every task";
  ok.SetResult();
  Runtime::Main().RunPending();
  EXPECT_TRUE(joined.IsFaulted());
}

// Delay counts the world's real time, so it runs on while game time is frozen.
TEST(DelayTest, CompletesAfterTwoSecondsOfRealTimeAndNotEarlierEvenWhileTimeScaleIsZero) {
  // At 1/60 s a frame, 2000 ms take 120 frames. The count must be the same with a time scale of 0,
  // where game time stands still.
  for (float timeScale : {1.0f, 0.0f}) {
    engine::World world;
    world.time().timeScale = timeScale;
    Task<void> delay = async::Delay(2000);
    int frames = 0;
    // The cap of 1000 frames ends the loop if the delay never completes, so the test fails and
    // does not hang.
    while (!delay.IsCompleted() && frames < 1000) {
      world.Frame(1.0 / 60.0);
      ++frames;
      if (!delay.IsCompleted()) {
        // The small tolerance allows for rounding in a sum of many steps of 1/60.
        EXPECT_LT(world.time().realtimeSinceStartup, 2.0 + 1e-9);
      }
    }
    EXPECT_TRUE(delay.IsCompleted());
    EXPECT_EQ(frames, 120) << "time scale " << timeScale;
    EXPECT_GE(world.time().realtimeSinceStartup + 1e-9, 2.0);
  }
}

// An interval switched off (0) must not cost a frame; a negative one is a caller's mistake.
TEST_F(TaskTest, DelayOfZeroHasFinishedAndANegativeDelayThrows) {
  Task<void> zero = async::Delay(0);
  EXPECT_TRUE(zero.IsCompleted());
  EXPECT_FALSE(zero.IsFaulted());
  EXPECT_EQ(Runtime::Main().PendingTimers(), 0u);

  // NaN is neither below 0 nor at least 0, so a plain "less than 0" check would let it pass;
  // -0.001 shows that a tiny negative value is not rounded to zero. The exception comes from the
  // call itself, not from a returned task.
  for (double bad : {-1.0, -0.001, std::nan("")}) {
    try {
      async::Delay(bad);
      ADD_FAILURE() << bad << " ms was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("must be 0 ms or more"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Runtime::Main().PendingTimers(), 0u);
}

Task<int> CountsAfterZeroDelay(int* steps) {
  co_await async::Delay(0);
  ++*steps;
  co_return *steps;
}

TEST_F(TaskTest, AwaitingDelayOfZeroGoesOnWithoutWaitingForTheRunQueue) {
  int steps = 0;
  Task<int> task = CountsAfterZeroDelay(&steps);
  // Nothing has drained the queue, so the step can only have run inside the first call.
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(steps, 1);
}

struct Holder {
  Task<int> pending;
};

Task<int> AwaitsTheMember(Holder* holder) {
  // The awaited task is a member of an object that may go away during the wait, so the wait needs
  // its own hold on the task's state. After resuming, the coroutine does not touch the holder
  // again.
  int value = co_await holder->pending;
  co_return value;
}

// A screen awaiting its own member task and closed meanwhile: the wait must not read the freed member.
TEST_F(TaskTest, AwaitingATaskHeldByAnObjectOutlivesTheObject) {
  TaskCompletionSource<int> source;
  auto holder = std::make_unique<Holder>(Holder{source.GetTask()});
  Task<int> waiter = AwaitsTheMember(holder.get());
  // Frees the holder while the coroutine is suspended, leaving its pointer dangling; the source
  // can still deliver the 7.
  holder.reset();
  source.SetResult(7);
  Runtime::Main().RunPending();
  EXPECT_EQ(waiter.Result(), 7);
}

Task<std::size_t> LengthOf(Task<std::unique_ptr<std::string>> input) {
  // Binds to the result by reference, since a unique_ptr cannot be copied. The coroutine's own
  // parameter keeps the task alive while the text is read; a null result counts as length 0.
  const std::unique_ptr<std::string>& text = co_await input;
  co_return text ? text->size() : 0;
}

TEST_F(TaskTest, EveryAwaiterOfAMoveOnlyResultSeesTheSameValue) {
  TaskCompletionSource<std::unique_ptr<std::string>> source;
  Task<std::size_t> first = LengthOf(source.GetTask());
  Task<std::size_t> second = LengthOf(source.GetTask());
  source.SetResult(std::make_unique<std::string>("four"));
  Runtime::Main().RunPending();
  EXPECT_EQ(first.Result(), 4u);
  EXPECT_EQ(second.Result(), 4u);
  // The pointer is still there after two awaiters, so neither of them moved the result out.
  ASSERT_NE(source.GetTask().Result(), nullptr);
  EXPECT_EQ(*source.GetTask().Result(), "four");
  EXPECT_EQ(LengthOf(source.GetTask()).Result(), 4u) << "awaiting it after it finished";
}

TEST_F(TaskTest, WhenAllOfACancellationAndAFaultEndsWithTheFaultSoForgetReportsIt) {
  std::vector<std::string> reported;
  async::SetErrorReporter([&](const std::string& message, const std::string&) { reported.push_back(message); });
  // The cancellation comes first both in the list and in time, and the fault must still win: a
  // cancellation would be ignored by Forget and the "disk full" error would go unreported.
  TaskCompletionSource<void> cancelled, faulted, ok;
  Task<void> both = async::WhenAll(std::vector<Task<void>>{cancelled.GetTask(), faulted.GetTask()});
  Task<void> onlyCancelled = async::WhenAll(std::vector<Task<void>>{cancelled.GetTask(), ok.GetTask()});
  async::Forget(both);
  cancelled.SetCanceled();
  faulted.SetException(std::make_exception_ptr(std::runtime_error("disk full")));
  ok.SetResult();
  Runtime::Main().RunPending();
  ASSERT_TRUE(both.IsFaulted());
  EXPECT_FALSE(async::IsCancellation(both.Error()));
  EXPECT_EQ(reported, (std::vector<std::string>{"disk full"}));
  EXPECT_TRUE(async::IsCancellation(onlyCancelled.Error())) << "with no fault, the cancellation stands";
}

Task<int> AwaitsNothing() {
  // A default-made task has nothing behind it that could ever complete. The error is thrown inside
  // the coroutine, so it ends up in the returned task and not at the call.
  int value = co_await Task<int>();
  co_return value;
}

TEST_F(TaskTest, ReadingAnUnfinishedTaskOrAwaitingOneNeverStartedThrows) {
  TaskCompletionSource<int> source;
  EXPECT_THROW(source.GetTask().Result(), std::logic_error);
  EXPECT_THROW(Task<int>().Result(), std::logic_error);
  Task<int> awaiter = AwaitsNothing();
  ASSERT_TRUE(awaiter.IsFaulted());
  EXPECT_THROW(awaiter.Result(), std::logic_error);
}

TEST_F(TaskTest, CombinatorsRejectListsThatCouldNeverEnd) {
  // With no tasks none can be the first to finish, and a task never started would never finish.
  // The second list is refused although one of its tasks is already done.
  EXPECT_THROW(async::WhenAny(std::vector<Task<int>>{}), std::invalid_argument);
  EXPECT_THROW(async::WhenAny(std::vector<Task<int>>{async::FromResult(1), Task<int>()}), std::invalid_argument);
  EXPECT_THROW(async::WhenAll(std::vector<Task<void>>{Task<void>()}), std::invalid_argument);
  // An empty list is fine for WhenAll, which ends at once, unlike WhenAny.
  EXPECT_TRUE(async::WhenAll(std::vector<Task<int>>{}).IsCompleted()) << "nothing to wait for";
}

// Set* after the task has ended is the caller's mistake and says so; TrySet* is the quiet form.
TEST_F(TaskTest, SettingAFinishedSourceAgainThrowsButTryingIsQuiet) {
  using Setter = void (*)(TaskCompletionSource<int>&);
  const std::vector<Setter> setters = {
      [](TaskCompletionSource<int>& s) { s.SetResult(2); },
      [](TaskCompletionSource<int>& s) { s.SetException(std::make_exception_ptr(std::runtime_error("late"))); },
      [](TaskCompletionSource<int>& s) { s.SetCanceled(); },
  };
  for (std::size_t i = 0; i < setters.size(); ++i) {
    // A fresh source for each setter, finished with 1, so a setter that got through would show as
    // a changed result.
    TaskCompletionSource<int> source;
    source.SetResult(1);
    try {
      setters[i](source);
      ADD_FAILURE() << "setter " << i << " was accepted";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("already completed"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(source.GetTask().Result(), 1) << "setter " << i;
  }
}

Task<void> RecordsWhereItResumed(Task<int> input, std::thread::id* where, int* seen) {
  int value = co_await input;
  *where = std::this_thread::get_id();
  *seen = value;
}

// The SDK completes some sources on its own thread while the main thread is starting to wait on them.
TEST_F(TaskTest, SourcesCompletedOnAnotherThreadWakeEveryAwaiterOnTheMainThread) {
  constexpr int kSources = 64;
  // All three lists get their full size up front: the coroutines keep pointers to elements, which
  // a growing vector would invalidate.
  std::vector<TaskCompletionSource<int>> sources(kSources);
  std::vector<std::thread::id> where(kSources);
  std::vector<int> seen(kSources, -1);
  std::vector<Task<void>> waiters;
  // Both threads wait for each other here, so completing and awaiting start together and overlap.
  // A waiter may find its source pending or already finished, and both cases must end on the main
  // thread.
  std::latch start(2);
  std::thread completer([&] {
    start.arrive_and_wait();
    for (int i = 0; i < kSources; ++i) sources[i].SetResult(i);
  });
  start.arrive_and_wait();
  for (int i = 0; i < kSources; ++i) {
    waiters.push_back(RecordsWhereItResumed(sources[i].GetTask(), &where[i], &seen[i]));
    // Draining on every eighth pass resumes some waiters while the other thread may still be
    // completing sources.
    if (i % 8 == 0) Runtime::Main().RunPending();
  }
  // After the join no more completions can arrive, so the final drain has every remaining waiter
  // in the queue.
  completer.join();
  Runtime::Main().RunPending();
  for (int i = 0; i < kSources; ++i) {
    EXPECT_TRUE(waiters[i].IsCompleted()) << i;
    EXPECT_EQ(seen[i], i);
    EXPECT_EQ(where[i], std::this_thread::get_id()) << i;
  }
}

TEST_F(TaskTest, DelaysScheduledFromOtherThreadsFallDueOnTheMainClock) {
  constexpr int kPerThread = 100;
  constexpr double kDelayMs = 50;
  // One list per thread, so the threads share only the runtime and the lists need no lock.
  std::vector<Task<void>> delays[2];
  // Counts the two scheduling threads and the main thread.
  std::latch start(3);
  auto schedule = [&](int thread) {
    start.arrive_and_wait();
    for (int i = 0; i < kPerThread; ++i) delays[thread].push_back(async::Delay(kDelayMs));
  };
  std::thread first(schedule, 0), second(schedule, 1);
  start.arrive_and_wait();
  // The main loop keeps ticking (on a clock that stands still, so every due time is known).
  for (int frame = 0; frame < 200; ++frame) {
    Runtime::Main().SetNow(0);
    Runtime::Main().RunPending();
  }
  first.join();
  second.join();
  // Both threads have ended and the clock never left 0, so all 200 timers are registered and none
  // has fallen due.
  EXPECT_EQ(Runtime::Main().PendingTimers(), 2u * kPerThread);

  // At 49 ms nothing may be due yet; at exactly 50 ms everything is, so the due time itself counts
  // as reached.
  Runtime::Main().SetNow(kDelayMs - 1);
  Runtime::Main().RunPending();
  for (const auto& list : delays) {
    for (const auto& delay : list) ASSERT_FALSE(delay.IsCompleted());
  }
  Runtime::Main().SetNow(kDelayMs);
  Runtime::Main().RunPending();
  for (const auto& list : delays) {
    for (const auto& delay : list) EXPECT_TRUE(delay.IsCompleted());
  }
  EXPECT_EQ(Runtime::Main().PendingTimers(), 0u);
}

}  // namespace

namespace {

// Placed in a coroutine, it shows when the coroutine's frame has let go of its locals.
struct SetOnDestroy {
  bool* flag;
  ~SetOnDestroy() { *flag = true; }
};

async::Task<void> WaitsLong(bool* frameFreed, bool* sawCancel) {
  // Stands outside the try block, so it is still alive when the cancellation is caught. The two
  // flags tell a delay that was cancelled from a frame that was just destroyed.
  SetOnDestroy guard{frameFreed};
  try {
    co_await async::Delay(60000);
  } catch (const async::TaskCanceledException&) {
    *sawCancel = true;
  }
}

TEST(DelayTest, AWorldEndingReleasesCoroutinesStillWaitingOnADelay) {
  bool frameFreed = false, sawCancel = false;
  {
    // The inner scope ends the world while the 60-second delay has had only one frame, so only the
    // world's end can release the coroutine.
    engine::World world;
    async::Forget(WaitsLong(&frameFreed, &sawCancel));
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(frameFreed);
  }
  EXPECT_TRUE(sawCancel);
  EXPECT_TRUE(frameFreed);
}

}  // namespace

namespace {

TEST(RuntimeTest, ResetFromInsideAContinuationCancelsDelaysWithoutReenteringTheQueue) {
  engine::World world;
  std::vector<std::string> reported;
  async::SetErrorReporter([&](const std::string& message, const std::string&) { reported.push_back(message); });
  bool frameFreed = false, sawCancel = false;
  async::Forget(WaitsLong(&frameFreed, &sawCancel));
  std::vector<std::string> ran;
  // Reset is called here by a callback that the queue itself is running. The cancelled coroutine
  // must wait for its turn in the queue; if it were resumed within Reset, sawCancel would already
  // be set and the other text would be recorded.
  Runtime::Main().Post([&] {
    ran.push_back("resetting");
    Runtime::Main().Reset();
    ran.push_back(sawCancel ? "released inside Reset" : "reset");
  });
  // Queued before the drain begins, and expected to run after the reset: Reset does not drop work
  // that is already waiting in this drain.
  Runtime::Main().Post([&] { ran.push_back("next"); });
  Runtime::Main().RunPending();
  // This test does not use the fixture, so it removes its reporter itself before the captured list
  // goes away.
  async::SetErrorReporter(nullptr);

  EXPECT_EQ(ran, (std::vector<std::string>{"resetting", "reset", "next"}));
  // WaitsLong catches the cancellation and ends normally, so Forget has nothing to report.
  EXPECT_EQ(reported, std::vector<std::string>{});
  EXPECT_TRUE(sawCancel);
  EXPECT_TRUE(frameFreed);
  EXPECT_EQ(Runtime::Main().PendingTimers(), 0u);
}

}  // namespace
