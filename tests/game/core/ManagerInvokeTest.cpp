/*
 * Drives the delayed-call scheduler frame by frame and checks when, how often and for which worker
 * its callbacks run. The tests queue calls, advance the world in fixed 0.125 s frames through
 * Run(), then compare the shared hit counter and the list of frames in which it grew. A queued
 * call waits in a pending list, is merged into the walked list at the start of the next frame, and
 * counts down from that same frame, so a delay of 0.25 s falls due on the second frame after
 * scheduling. Cancelling, switching workers off and destroying owners are placed between Run()
 * calls because the exact frame decides the result.
 */
#include "game/core/ManagerInvoke.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ServiceLocator.h"
#include "tests/game/core/CoreTestSupport.h"

namespace {

using Grimwick::ServiceLocator;
using Grimwick::Manager::ManagerInvoke;
using engine::GameObject;

// 0.125 s frames keep every delay exact in float arithmetic.
constexpr double kFrame = 0.125;

class ManagerInvokeTest : public coretest::CoreTest {
 protected:
  // The scheduler puts itself into the service locator while it is being added, so tests can use
  // it before the first frame. The worker is a separate object, which lets a test switch it off or
  // destroy it without touching the scheduler.
  ManagerInvokeTest() {
    GameObject* host = GameObject::Create("ManagerInvoke");
    invoke = host->AddComponent<ManagerInvoke>();
    worker = GameObject::Create("worker");
  }

  // Runs frames and records the numbers (1-based, counted from the first frame of the test) of the
  // frames in which `hits` grew.
  void Run(int count) {
    // A frame is recorded once even if several callbacks raise the counter in it. The frame number
    // lives in the fixture, so a second Run() continues the count instead of starting again at 1.
    for (int i = 0; i < count; ++i) {
      int before = hits;
      world.Frame(kFrame);
      ++frame;
      if (hits > before) hitFrames.push_back(frame);
    }
  }
  // The callback captures the fixture and adds 1. Tests with two calls give the other one a step
  // of 10 or 100, so the total shows which of them ran.
  std::function<void()> Hit() {
    return [this] { ++hits; };
  }

  ManagerInvoke* invoke = nullptr;
  GameObject* worker = nullptr;
  int hits = 0;
  int frame = 0;
  std::vector<int> hitFrames;
};

// Registration is checked before any frame has run, then again after a scene load, which the
// scheduler's object has to outlive for pending calls to go on.
TEST_F(ManagerInvokeTest, RegistersItselfAndSurvivesSceneLoads) {
  EXPECT_EQ(ServiceLocator::GetService<ManagerInvoke>(), invoke);
  Run(1);
  world.LoadSceneNow("Next");
  EXPECT_EQ(ServiceLocator::GetService<ManagerInvoke>(), invoke);
  EXPECT_NE(GameObject::Find("ManagerInvoke"), nullptr);
}

TEST_F(ManagerInvokeTest, SecondCopyDestroysItsOwnObjectAndTheFirstStaysRegistered) {
  GameObject* later = GameObject::Create("LaterScene");
  later->AddComponent<ManagerInvoke>();
  // The reference turns false once its object is destroyed, so the check needs no access through
  // the raw pointer, which would dangle by then.
  engine::Ref<GameObject> laterRef(later);
  Run(1);
  EXPECT_FALSE(laterRef) << "the duplicate removed its own object";
  EXPECT_EQ(ServiceLocator::GetService<ManagerInvoke>(), invoke);

  // Destroying the registered instance has to take its locator entry along. Otherwise later
  // lookups would return a pointer to a dead component.
  GameObject::Destroy(invoke->gameObject());
  Run(1);
  EXPECT_FALSE(ServiceLocator::ServiceAvailable<ManagerInvoke>());
}

TEST_F(ManagerInvokeTest, DelayZeroRunsOnTheMergingFrameNotAtOnce) {
  invoke->Invoke(0, Hit(), worker);
  // Scheduling merely queues the call. Callers may therefore rely on nothing running inside
  // Invoke() itself, even with no delay.
  EXPECT_EQ(hits, 0);
  Run(3);
  EXPECT_EQ(hitFrames, (std::vector<int>{1}));
}

TEST_F(ManagerInvokeTest, DelayCountsGameTimeAndLoopCountsDown) {
  invoke->Invoke(0.5f, Hit(), worker);
  // Three turns at 0.25 s fall on frames 2, 4 and 6 and add 300. The 0.5 s call adds 1 on frame 4,
  // where both share one recorded frame, giving 301 in total.
  invoke->Invoke(0.25f, [this] { hits += 100; }, worker, 3, "three");
  Run(12);
  EXPECT_EQ(hits, 1 + 300);
  EXPECT_EQ(hitFrames, (std::vector<int>{2, 4, 6})) << "0.25 s period: frames 2, 4 (with the 0.5 s call), 6";
  EXPECT_TRUE(invoke->Data().empty()) << "finished entries are dropped at the start of the next frame";
}

TEST_F(ManagerInvokeTest, CancelInTheSameFrameAlsoRemovesEarlierEntriesWithThatId) {
  invoke->Invoke(0.25f, Hit(), worker, "a");
  Run(1);  // "a" is in the walked list now
  // This second "a" is still pending while the first is in the walked list with half of its 0.25 s
  // gone. The cancel has to search both lists, and the pending "b" must survive it, which leaves
  // exactly 10.
  invoke->Invoke(0, Hit(), worker, "a");
  invoke->Invoke(0, [this] { hits += 10; }, worker, "b");
  invoke->CancelInvokeById("a");
  Run(4);
  EXPECT_EQ(hits, 10);
}

TEST_F(ManagerInvokeTest, TimeScaleZeroFreezesDelaysButDelayZeroStillRuns) {
  engine::Time::SetTimeScale(0);
  // At scale 0 a frame adds no game time, so after 20 frames the whole 0.125 s is still to go. One
  // frame at scale 1 then covers it exactly.
  invoke->Invoke(0.125f, [this] { hits += 100; }, worker);
  invoke->Invoke(0, Hit(), worker);
  Run(20);
  EXPECT_EQ(hits, 1);
  engine::Time::SetTimeScale(1);
  Run(1);
  EXPECT_EQ(hits, 101);
}

TEST_F(ManagerInvokeTest, InactiveWorkerLosesAOneShotAndSkipsTurnsOfAnEndlessCall) {
  GameObject* other = GameObject::Create("other");
  int endless = 0;
  invoke->Invoke(0.25f, Hit(), worker);
  // The turns due on frames 2 and 4 are skipped, not saved up: the countdown restarts each time,
  // so after the switch back on the next turns come on frames 6 and 8.
  invoke->Invoke(0.25f, [&endless] { ++endless; }, other, -1, "tick");
  worker->SetActive(false);
  other->SetActive(false);
  Run(4);  // both fall due at frame 2 and 4 while switched off
  worker->SetActive(true);
  other->SetActive(true);
  Run(4);
  EXPECT_EQ(hits, 0) << "the one-shot was used up while its worker was off";
  EXPECT_EQ(endless, 2) << "frames 6 and 8";
}

TEST_F(ManagerInvokeTest, WorkerSwitchedOffViaItsParentStillCounts) {
  // Only the worker's own flag matters, not whether a parent is off.
  GameObject* parent = GameObject::Create("parent");
  worker->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  invoke->Invoke(0, Hit(), worker);
  Run(1);
  EXPECT_EQ(hits, 1);
}

TEST_F(ManagerInvokeTest, DestroyedWorkerOrCallbackOwnerNeverRuns) {
  class Owner : public engine::Behaviour {
   public:
    Owner() : engine::Behaviour(0) {}
    void Fire() { ++*counter; }
    int* counter = nullptr;
  };
  GameObject* ownerObject = GameObject::Create("owner");
  auto* owner = ownerObject->AddComponent<Owner>();
  owner->counter = &hits;
  invoke->Invoke(0.25f, Hit(), worker);
  invoke->Invoke(0.25f, engine::Callback::Bind(owner, &Owner::Fire), worker, -1, "bound");
  // The first two calls lose their worker. The third has a living worker but loses the object its
  // method is bound to, so either loss alone must be enough to stop a call.
  GameObject::Destroy(worker);
  worker = GameObject::Create("worker2");
  invoke->Invoke(0.25f, engine::Callback::Bind(owner, &Owner::Fire), worker, -1, "bound2");
  GameObject::Destroy(ownerObject);
  Run(6);
  EXPECT_EQ(hits, 0);
}

TEST_F(ManagerInvokeTest, RepeatingNeverRunsAMethodOfAComponentDestroyedBeforeTheFirstCall) {
  // The worker lives on; only the component whose method is bound goes (Movement schedules its probe
  // this way). Under AddressSanitizer a call would be a use after free.
  class Probe : public engine::Behaviour {
   public:
    Probe() : engine::Behaviour(0) {}
    void Tick() { ++*counter; }
    int* counter = nullptr;
  };
  auto* probe = worker->AddComponent<Probe>();
  probe->counter = &hits;
  // The first call is due on frame 4 and the component goes after frame 1, so the bound method's
  // owner is dead well before it would be needed.
  invoke->InvokeRepeating(0.5f, engine::Callback::Bind(probe, &Probe::Tick), worker, 0.25f, "probe");
  Run(1);
  GameObject::Destroy(probe);
  Run(8);
  EXPECT_EQ(hits, 0);
}

TEST_F(ManagerInvokeTest, RepeatingHandsOverToAnEndlessEntryAfterTheFirstCall) {
  // The first argument is the wait before the first call, the fourth the period after it. Merged
  // on frame 3, the endless entry counts frames 3 to 6 for its 0.5 s, so the first gap is four
  // frames like the later ones.
  invoke->InvokeRepeating(0.25f, Hit(), worker, 0.5f, "spawn");
  Run(14);
  // First call at frame 2; the endless entry is merged (and starts counting) at frame 3.
  EXPECT_EQ(hitFrames, (std::vector<int>{2, 6, 10, 14}));
  ASSERT_EQ(invoke->Data().size(), 1u);
  EXPECT_EQ(invoke->Data()[0].Id, "spawn");
  EXPECT_EQ(invoke->Data()[0].loop, -1);
}

TEST_F(ManagerInvokeTest, RepeatingIsCancelledAtEitherStage) {
  invoke->InvokeRepeating(0.25f, Hit(), worker, 0.5f, "early");
  // Both stages carry the same id. That is what lets one cancel work before the first call as well
  // as after the endless entry has replaced it; without the second cancel this would fire again on
  // frame 6.
  invoke->InvokeRepeating(0.25f, [this] { hits += 100; }, worker, 0.5f, "late");
  Run(1);
  invoke->CancelInvokeById("early");  // before the first call
  Run(3);                             // "late" fired once at frame 2, its endless entry is merged
  invoke->CancelInvokeById("late");
  Run(10);
  EXPECT_EQ(hits, 100);
}

TEST_F(ManagerInvokeTest, RepeatingNeverStartsIfTheWorkerIsOffAtTheFirstCall) {
  invoke->InvokeRepeating(0.25f, Hit(), worker, 0.25f, "r");
  worker->SetActive(false);
  // The first call falls due on frame 2 and is used up there. As the endless entry is created by
  // that call, nothing is left to run once the worker is back on.
  Run(2);
  worker->SetActive(true);
  Run(10);
  EXPECT_EQ(hits, 0);
}

TEST_F(ManagerInvokeTest, AThrowingCallbackIsLoggedAndFallsDueAgainWithoutHoldingUpTheOthers) {
  int attempts = 0;
  // Fails on frames 1 and 2 and succeeds on frame 3, after which the entry is finished and the
  // attempt count stays at 3.
  invoke->Invoke(0, [&attempts] {
    if (++attempts <= 2) throw std::runtime_error("callback failed");
  }, worker);
  // Due from frame 2 and never completing a turn, this is tried again on frames 2 to 6 instead of
  // waiting out a new period.
  invoke->Invoke(0.25f, [] { throw std::runtime_error("always fails"); }, worker, -1, "broken");
  invoke->Invoke(0, Hit(), worker);
  invoke->Invoke(0.25f, [this] { hits += 100; }, worker, 2, "later");
  Run(6);
  EXPECT_EQ(attempts, 3) << "a one-shot that failed keeps its count and runs again on the next frames";
  EXPECT_EQ(log.Count(engine::LogType::Exception, "callback failed"), 2);
  EXPECT_GT(log.Count(engine::LogType::Exception, "always fails"), 2) << "still due, tried every frame";
  EXPECT_EQ(hitFrames, (std::vector<int>{1, 2, 4})) << "the entries after the failing ones keep their timing";
  EXPECT_EQ(hits, 201);
}

TEST_F(ManagerInvokeTest, AnEmptyFunctionIsANullCallbackThatIsSkipped) {
  // Calling an empty std::function throws std::bad_function_call, which would show up in the
  // exception log. The conversion to a callback must keep the emptiness visible so that the
  // scheduler can skip it.
  const std::function<void()> empty;
  invoke->Invoke(0, empty, worker);
  invoke->Invoke(0, empty, worker, -1, "endless");
  invoke->InvokeRepeating(0, empty, worker, 0.125f, "repeating");
  invoke->Invoke(0.25f, Hit(), worker);
  Run(4);
  EXPECT_TRUE(log.Texts(engine::LogType::Exception).empty());
  EXPECT_EQ(hitFrames, (std::vector<int>{2}));
}

TEST_F(ManagerInvokeTest, CallbacksMayScheduleAndCancelDuringTheWalk) {
  invoke->Invoke(0, [this] {
    // Scheduled during the walk of frame 1, the child stays pending until the merge on frame 2, so
    // the list being walked does not grow. The victim, due on frame 2, is cancelled one frame
    // earlier and never adds its 100.
    invoke->Invoke(0, Hit(), worker, "child");
    invoke->CancelInvokeById("victim");
  }, worker);
  invoke->Invoke(0.25f, [this] { hits += 100; }, worker, "victim");
  Run(4);
  EXPECT_EQ(hitFrames, (std::vector<int>{2}));
  EXPECT_EQ(hits, 1);
}

TEST_F(ManagerInvokeTest, UpdateActiveOffStopsTheSchedule) {
  // The call stays pending while the scheduler is switched off and runs on the first frame after
  // it is switched on again.
  invoke->Invoke(0, Hit(), worker);
  invoke->updateActive = false;
  Run(3);
  EXPECT_EQ(hits, 0);
  invoke->updateActive = true;
  Run(1);
  EXPECT_EQ(hits, 1);
}

}  // namespace
