/*
 * Checks the event manager's rules on order, duplicates, changes during a dispatch, destroyed
 * owners and errors. Listeners append their names to a shared list, and each test compares that
 * list with the expected sequence of calls. A dispatch walks a snapshot of the listeners, so what
 * is added or removed while it runs counts from the next dispatch on, including one nested inside
 * it.
 */
#include "game/core/ManagerEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/game/core/CoreTestSupport.h"

namespace {

using Grimwick::Manager::ManagerEvents;
using Grimwick::Manager::MyEventId;
using engine::Callback;

// The listeners' methods take no arguments, so they find the running test's list through this
// pointer; SetUp sets it before a listener can run.
std::vector<std::string>* g_calls = nullptr;

// A listener that is a plain object.
struct Listener {
  std::string name;
  void OnEvent() { g_calls->push_back(name); }
  void OnOther() { g_calls->push_back(name + ".other"); }
};

// A listener that is a scene component, so its owner can be destroyed.
class ListenerComponent : public engine::Behaviour {
 public:
  ListenerComponent() : engine::Behaviour(0) {}
  void OnEvent() { g_calls->push_back("component"); }
};

class ManagerEventsTest : public coretest::CoreTest {
 protected:
  void SetUp() override { g_calls = &calls; }
  std::vector<std::string> calls;
  ManagerEvents events;
};

// Removing comes first, while the id has no listeners at all, and must not leave an entry behind:
// the count stays 0.
TEST_F(ManagerEventsTest, DispatchWithoutListenersAndRemovingUnknownListenersAreIgnored) {
  Listener a{"a"};
  events.RemoveListener(MyEventId::Rescued, Callback::Bind(&a, &Listener::OnEvent));
  events.DispatcherListener(MyEventId::Rescued);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(events.ListenerCount(MyEventId::Rescued), 0u);
}

TEST_F(ManagerEventsTest, ListenersRunInRegistrationOrderAndOnlyForTheirId) {
  Listener a{"a"}, b{"b"};
  // Registered as b, then a, so the expected order cannot come from sorting by name or from the
  // order of construction. The third listener has another id and stays silent.
  events.AddListener(MyEventId::UpdateCoin, Callback::Bind(&b, &Listener::OnEvent));
  events.AddListener(MyEventId::UpdateCoin, Callback::Bind(&a, &Listener::OnEvent));
  events.AddListener(MyEventId::ChangeWeapon, Callback::Bind(&a, &Listener::OnOther));
  events.DispatcherListener(MyEventId::UpdateCoin);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ManagerEventsTest, AddedTwiceIsCalledTwiceAndOneFreshRemoveDropsBoth) {
  Listener a{"a"};
  events.AddListener(MyEventId::UpdateCoin, Callback::Bind(&a, &Listener::OnEvent));
  events.AddListener(MyEventId::UpdateCoin, Callback::Bind(&a, &Listener::OnOther));
  events.AddListener(MyEventId::UpdateCoin, Callback::Bind(&a, &Listener::OnEvent));
  events.DispatcherListener(MyEventId::UpdateCoin);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a.other", "a"}));

  calls.clear();
  // Same owner and method, built anew: counts as the same listener. Another method of the owner stays.
  events.RemoveListener(MyEventId::UpdateCoin, Callback::Bind(&a, &Listener::OnEvent));
  events.DispatcherListener(MyEventId::UpdateCoin);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.other"}));
}

// The first listener removes the second and adds a third while the dispatch is under way. The
// snapshot still holds the removed one and not the newcomer, so this round gives remover, b.
TEST_F(ManagerEventsTest, ChangesDuringADispatchTakeEffectFromTheNextOne) {
  Listener b{"b"}, late{"late"};
  struct Remover {
    ManagerEvents* events;
    Listener* victim;
    Listener* newcomer;
    void OnEvent() {
      g_calls->push_back("remover");
      events->RemoveListener(MyEventId::UpdateCoin, Callback::Bind(victim, &Listener::OnEvent));
      events->AddListener(MyEventId::UpdateCoin, Callback::Bind(newcomer, &Listener::OnEvent));
    }
  } remover{&events, &b, &late};
  events.AddListener(MyEventId::UpdateCoin, Callback::Bind(&remover, &Remover::OnEvent));
  events.AddListener(MyEventId::UpdateCoin, Callback::Bind(&b, &Listener::OnEvent));

  events.DispatcherListener(MyEventId::UpdateCoin);
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "b"})) << "the removed one still runs in this dispatch";

  calls.clear();
  // The remover is taken out first, because in a second round it would add the newcomer once more.
  events.RemoveListener(MyEventId::UpdateCoin, Callback::Bind(&remover, &Remover::OnEvent));
  events.DispatcherListener(MyEventId::UpdateCoin);
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

// A listener adds 64 others and dispatches the same id from inside its own call. The inner
// dispatch must see the grown list, while the outer one has to go on with the snapshot it began
// with.
TEST_F(ManagerEventsTest, NestedDispatchOfTheSameIdAfterAChangeIsSafe) {
  Listener tail{"tail"};
  std::vector<Listener> extra(64);
  for (std::size_t i = 0; i < extra.size(); ++i) extra[i].name = "x" + std::to_string(i);
  struct Reentrant {
    ManagerEvents* events;
    std::vector<Listener>* extra;
    int depth = 0;
    void OnEvent() {
      g_calls->push_back("re" + std::to_string(depth));
      // The first call passes with depth 0 and raises it to 1; the nested call returns here, which
      // ends the recursion after one level.
      if (depth++ > 0) return;
      // Grow the list enough that rebuilding the snapshot in place would reallocate under the outer walk.
      for (auto& l : *extra) events->AddListener(MyEventId::Rescued, Callback::Bind(&l, &Listener::OnEvent));
      events->DispatcherListener(MyEventId::Rescued);
    }
  } reentrant{&events, &extra};
  events.AddListener(MyEventId::Rescued, Callback::Bind(&reentrant, &Reentrant::OnEvent));
  events.AddListener(MyEventId::Rescued, Callback::Bind(&tail, &Listener::OnEvent));

  events.DispatcherListener(MyEventId::Rescued);
  // Inner dispatch: re1, tail, x0..x63; then the outer one finishes with its own snapshot: tail.
  ASSERT_EQ(calls.size(), 1u + 2u + extra.size() + 1u);
  EXPECT_EQ(calls[0], "re0");
  EXPECT_EQ(calls[1], "re1");
  EXPECT_EQ(calls[2], "tail");
  EXPECT_EQ(calls[3], "x0");
  EXPECT_EQ(calls.back(), "tail");
}

// The listener is never removed by hand; the manager itself has to notice that the owner is gone
// and carry on with the next one.
TEST_F(ManagerEventsTest, ListenerOfADestroyedOwnerIsSkipped) {
  engine::GameObject* go = engine::GameObject::Create("listener");
  auto* component = go->AddComponent<ListenerComponent>();
  Listener after{"after"};
  events.AddListener(MyEventId::ShowBtnUpDown, Callback::Bind(component, &ListenerComponent::OnEvent));
  events.AddListener(MyEventId::ShowBtnUpDown, Callback::Bind(&after, &Listener::OnEvent));
  events.DispatcherListener(MyEventId::ShowBtnUpDown);
  EXPECT_EQ(calls, (std::vector<std::string>{"component", "after"}));

  calls.clear();
  engine::GameObject::Destroy(go);
  // Runs a frame so that the destruction has taken effect before the second dispatch.
  world.Frame(kStep);
  events.DispatcherListener(MyEventId::ShowBtnUpDown);
  EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

// The manager does not catch what a listener throws: the error reaches the caller, and listeners
// later in the list are not called in that dispatch.
TEST_F(ManagerEventsTest, ListenerErrorEndsTheDispatchAndReachesTheCaller) {
  Listener after{"after"};
  events.AddListener(MyEventId::UpdateCoin, Callback::From([] { throw std::runtime_error("boom"); }));
  events.AddListener(MyEventId::UpdateCoin, Callback::Bind(&after, &Listener::OnEvent));
  EXPECT_THROW(events.DispatcherListener(MyEventId::UpdateCoin), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
