/*
 * Drives a small state graph with triggers, a bool and physics steps, and compares the exact order
 * of what comes out. State behaviours and the event receiver write into one log, so their order
 * relative to each other shows too. The fixture registers the behaviour type before it parses the
 * graph that names it, because the parser rejects unknown types. A separate test feeds broken
 * graphs to the parser and looks for the place named in the error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationDataError.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

// Points at the running fixture's log; it is set before anything that could write is built.
std::vector<std::string>* g_log = nullptr;

// Writes what it sees into the shared log: behaviour entries and exits, and every timeline event.
class RecordingBehaviour : public StateMachineBehaviour {
 public:
  explicit RecordingBehaviour(std::string label) : _label(std::move(label)) {}
  void OnStateEnter(Animator&) override { g_log->push_back("enter " + _label); }
  void OnStateExit(Animator&) override { g_log->push_back("exit " + _label); }

 private:
  std::string _label;
};

class RecordingReceiver : public Component, public IAnimationEventReceiver {
 public:
  void OnAnimationEvent(const AnimationEvent& e) override {
    switch (e.kind) {
      case AnimationEvent::Kind::Flag:
        g_log->push_back(e.name + (e.value ? "=1" : "=0"));
        break;
      case AnimationEvent::Kind::Push:
        // Only the vertical force is logged, cut to a whole number, so [0, 300] reads "push 300".
        g_log->push_back("push " + std::to_string(static_cast<int>(e.force.y)));
        break;
      case AnimationEvent::Kind::PushOff:
        g_log->push_back("push off");
        break;
      case AnimationEvent::Kind::Call:
        g_log->push_back("call " + e.name);
        break;
    }
  }
};

// The timeline is deliberately out of time order, while the tests expect its entries by time: 0,
// 0.04, 0.1. "idle" has no trigger key and is entered by its own name.
const char* kGraph = R"({
  "defaultState": "idle",
  "bools": ["guard"],
  "states": [
    {"name": "idle", "behaviours": [{"type": "Recording", "label": "idle"}]},
    {"name": "attack", "trigger": "hit_it",
     "behaviours": [{"type": "Recording", "label": "attack"}],
     "timeline": [{"time": 0.1, "flag": "attacking", "value": false}, {"time": 0.04, "flag": "attacking", "value": true},
                  {"time": 0, "push": [0, 300]}, {"time": 0.2, "call": "Done"}],
     "exit": [{"flag": "attacking", "value": false}, {"push": "off"}]},
    {"name": "block", "whenBool": {"name": "guard", "value": true}}
  ]})";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    g_log = &log;
    // The registration outlasts a single test, so later fixtures in the same process find it
    // already there.
    if (!StateBehaviourRegistry::Has("Recording")) {
      StateBehaviourRegistry::Register("Recording", [](const JsonReader& r) -> std::unique_ptr<StateMachineBehaviour> {
        std::string label;
        r.Read("label", label);
        return std::make_unique<RecordingBehaviour>(label);
      });
    }
    graph = AnimatorController::Parse(kGraph, "test.json");
    character = GameObject::Create("character");
    character->AddComponent<RecordingReceiver>();
    animator = character->AddComponent<Animator>();
    animator->SetController(graph.get());
  }
  // Each frame lasts exactly one fixed step, so n frames advance the timeline by n steps.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(world.time().fixedDeltaTime);
  }

  // Declared first and so destroyed last: anything written while the world or graph goes away
  // still finds a live vector.
  std::vector<std::string> log;
  World world;
  std::unique_ptr<AnimatorController> graph;
  GameObject* character = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndTriggersReenterEvenTheCurrentState) {
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_EQ(log, (std::vector<std::string>{"enter idle"}));
  log.clear();
  animator->SetTrigger("idle");
  // An unknown trigger is ignored and not counted, which is why the count below is 1.
  animator->SetTrigger("no_such_trigger");
  EXPECT_EQ(log, (std::vector<std::string>{"exit idle", "enter idle"}));
  EXPECT_EQ(animator->triggerCount(), 1);
}

TEST_F(AnimatorTest, TimelineRunsOnPhysicsStepsAndExitEntriesRunWhenLeft) {
  log.clear();
  animator->SetTrigger("hit_it");
  EXPECT_EQ(animator->currentStateName(), "attack");
  // Entry: the old state's exit, the new state's behaviours, then what is due at time 0.
  EXPECT_EQ(log, (std::vector<std::string>{"exit idle", "enter attack", "push 300"}));
  log.clear();
  Steps(2);  // 0.04 s
  EXPECT_EQ(log, (std::vector<std::string>{"attacking=1"}));
  Steps(3);  // 0.10 s
  EXPECT_EQ(log, (std::vector<std::string>{"attacking=1", "attacking=0"}));
  log.clear();
  Steps(3);  // 0.16 s
  // The exit entries go out first in their listed order, then the old behaviour's exit, then the
  // new entry. The flag is sent as 0 again although the timeline already did so at 0.10 s.
  animator->SetTrigger("idle");
  EXPECT_EQ(log, (std::vector<std::string>{"attacking=0", "push off", "exit attack", "enter idle"}))
      << "leaving early closes the window; the call after it never comes";
  // Ten more steps pass the call's time of 0.2 s, so an unchanged log shows the old timeline was
  // dropped.
  Steps(10);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(AnimatorTest, BoolEntersItsStateOnlyOnAChange) {
  log.clear();
  animator->SetBool("guard", true);
  EXPECT_EQ(animator->currentStateName(), "block");
  EXPECT_TRUE(animator->GetBool("guard"));
  animator->SetTrigger("idle");
  // The trigger left "block" without touching the bool, so guard is still true here.
  animator->SetBool("guard", true);
  EXPECT_EQ(animator->currentStateName(), "idle") << "no change, no entry";
}

TEST_F(AnimatorTest, IgnoresTriggersWhileSwitchedOffAndKeepsItsStateWhenBack) {
  animator->SetTrigger("hit_it");
  character->SetActive(false);
  // This trigger is dropped, not queued; otherwise switching back on would lead to "idle".
  animator->SetTrigger("idle");
  character->SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "attack");
}

TEST(AnimatorControllerTest, BrokenGraphsNameTheFileAndThePlace) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Expected texts are fragments of the message. 1e400 is too large for a double, and column 53 is
  // its last digit. The bytes e2 82 begin a three-byte UTF-8 character that never ends, and the
  // 30000 brackets must give an error instead of exhausting the stack. A trigger may not repeat
  // another state's name.
  const Case cases[] = {
      {R"({"states": []})", "g.json: states"},
      {R"({"states": [{"name": "a", "timeline": [{"time": 1e400, "call": "x"}]}]})",
       "g.json: bad JSON value at line 1, column 53: number overflow"},
      {R"({"states": [{"name": "a", "speed": -1e999}]})", "g.json: bad JSON value at line 1"},
      {"{\"states\": [{\"name\": \"\xe2\x82\"}]}", "g.json: JSON syntax error at line 1"},
      {"{\"states\": " + std::string(30000, '['), "g.json: JSON nested too deeply at line 1"},
      {R"({"states": [{"name": 5}]})", "states[0].name"},
      {R"({"states": [{"name": "a", "behaviours": [{"type": "Nope"}]}]})", "states[0].behaviours[0]"},
      {R"({"states": [{"name": "a", "timeline": [{"time": -1, "call": "x"}]}]})", "states[0].timeline[0].time"},
      {R"({"states": [{"name": "a", "timeline": [{"time": 1}]}]})", "states[0].timeline[0]"},
      {R"({"states": [{"name": "a"}, {"name": "b", "trigger": "a"}]})", "states[1].trigger"},
      {R"({"defaultState": "zz", "states": [{"name": "a"}]})", "defaultState"},
      {R"({"states": [{"name": "a", "whenBool": {"name": "missing"}}]})", "whenBool"},
      {R"({"states": )", "syntax error"},
  };
  for (const Case& c : cases) {
    try {
      AnimatorController::Parse(c.text, "g.json");
      // Reached only when parsing did not throw; the text is cut because one case is 30000
      // brackets long.
      ADD_FAILURE() << c.text.substr(0, 80);
    } catch (const AnimationDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
