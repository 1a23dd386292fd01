/*
 * Checks that work handed to the library thread runs on the main thread, in order, and at the
 * right moment. A call from the main thread runs its action at once, while one from another thread
 * queues it until a frame drains the queue. The cases therefore post from a std::thread, join it,
 * run a frame and then look at the results. The long case keeps sender and frame loop running side
 * by side instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "tests/vell/VellFixture.h"
#include "vell/core/MainThreadDispatcher.h"
#include "vell/core/MessageBridge.h"
#include "vell/core/Thread.h"

namespace {

using vell_test::VellFixture;

class VellThreadTest : public VellFixture {
 protected:
  // static_cast makes no run-time check, so this relies on start-up having created a
  // Vell::MessageBridge.
  Vell::MessageBridge& Bridge() { return static_cast<Vell::MessageBridge&>(*Vell::PluginManager::Bridge()); }
};

TEST_F(VellThreadTest, OnTheMainThreadARunnableRunsBeforeTheCallReturns) {
  bool ran = false;
  EXPECT_TRUE(Vell::Thread::RunOnLibraryThread([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST_F(VellThreadTest, FromAnotherThreadItIsQueuedAndRunsInTheNextFrameInPostingOrder) {
  std::vector<int> order;
  std::vector<bool> returned;
  std::thread other([&] {
    for (int i = 0; i < 3; ++i)
      returned.push_back(Vell::Thread::RunOnLibraryThread([&order, i] { order.push_back(i); }));
  });
  other.join();
  // False means queued, where the main-thread case above returns true for an action that has
  // already run.
  EXPECT_EQ(returned, (std::vector<bool>{false, false, false}));
  // The other thread has finished by now, so an empty list proves that it ran none of the actions
  // itself.
  EXPECT_TRUE(order.empty());
  Frame();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(VellThreadTest, AHostThreadSendingTenThousandEventsWhileTheLoopRunsDeliversAllInOrderOnTheMainThread) {
  constexpr int kEvents = 10000;
  // The host sends in batches and starts each one only after the loop has finished another frame, so the
  // events always arrive across many frames, however the scheduler shares the cores.
  constexpr int kBatches = 10;
  std::vector<int> received;
  received.reserve(kEvents);
  int offMain = 0;
  Bridge().RegisterHandler(
      [&](const std::string& message) {
        // offMain and received are plain variables without a lock; that is fine as long as the
        // handler runs on the main thread, which is what the counter checks.
        if (!Vell::Thread::IsMainThread()) ++offMain;
        received.push_back(std::stoi(message));
      },
      "Tick");
  std::atomic<int> framesDone{0};
  std::atomic<bool> sending{true};
  std::atomic<bool> stop{false};
  std::thread hostThread([&] {
    for (int batch = 0; batch < kBatches && !stop; ++batch) {
      // Read before the batch is sent, so the wait below ends only once the loop has counted a
      // further frame.
      const int seen = framesDone;
      // Splits the events evenly: batch 3 sends 3 * 10000 / 10 = 3000 up to 3999.
      for (int i = batch * kEvents / kBatches; i < (batch + 1) * kEvents / kBatches; ++i) {
        Host().SendEventNow("Tick", std::to_string(i));
      }
      while (framesDone <= seen && !stop) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    sending = false;
  });
  int frames = 0;
  bool done = RunFramesUntil(
      [&] {
        ++frames;
        ++framesDone;
        // Both parts are needed: sending turns false after the last batch's wait, and events may
        // still be on their way until the count is full.
        return !sending && received.size() == kEvents;
      },
      std::chrono::seconds(60));
  // After a time out nobody counts frames any more, and the sender would wait for the next one
  // forever. Setting stop releases it so that join returns.
  stop = true;
  hostThread.join();
  ASSERT_TRUE(done) << received.size() << " of " << kEvents << " arrived";
  EXPECT_EQ(offMain, 0);
  for (int i = 0; i < kEvents; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)], i) << "out of order at " << i;
  // Each of the ten batches waited for at least one more count, so a finished run has counted at
  // least ten.
  EXPECT_GE(frames, kBatches);
}

TEST_F(VellThreadTest, AFailingActionEndsOnlyItselfAndTheDrainGoesOn) {
  std::vector<int> ran;
  std::thread other([&] {
    Vell::Thread::RunOnLibraryThread([&] { ran.push_back(1); });
    // Placed between two good actions, to show that the exception is logged and the one queued
    // after it still runs.
    Vell::Thread::RunOnLibraryThread([] { throw std::runtime_error("boom in an action"); });
    Vell::Thread::RunOnLibraryThread([&] { ran.push_back(3); });
  });
  other.join();
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(log.Texts(engine::LogType::Exception), (std::vector<std::string>{"boom in an action"}));
}

TEST_F(VellThreadTest, AnActionThatDispatchesAgainRunsTheNewOneInTheSameFrame) {
  auto* dispatcher =
      engine::GameObject::Find(Vell::MainThreadDispatcher::kObjectName)->GetComponent<Vell::MainThreadDispatcher>();
  ASSERT_NE(dispatcher, nullptr);
  std::vector<int> ran;
  dispatcher->Dispatch([&] {
    ran.push_back(1);
    // Added while the queue is being drained; the single Frame below has to reach it too.
    dispatcher->Dispatch([&] { ran.push_back(2); });
  });
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(VellThreadTest, TheDispatcherLivesOnAPersistentObjectThatSurvivesSceneLoads) {
  world.LoadSceneNow("Other");
  // Spelled out instead of using kObjectName, so a change to that constant shows up here.
  auto* object = engine::GameObject::Find("Vellkit Main Thread Dispatcher");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->SceneId(), engine::World::kPersistentSceneId);
  bool ran = false;
  std::thread other([&] { Vell::Thread::RunOnLibraryThread([&] { ran = true; }); });
  other.join();
  Frame();
  EXPECT_TRUE(ran);
}

TEST(VellThreadSetupTest, RunOnLibraryThreadBeforeInitializeIsAClearError) {
  // An earlier fixture test may have initialized the class in this process, so that state is
  // dropped first.
  Vell::Thread::Reset();
  EXPECT_THROW(Vell::Thread::RunOnLibraryThread([] {}), std::logic_error);
}

}  // namespace
