/*
 * Checks when the world calls the hooks of behaviours, how components are looked up, and how fixed
 * steps keep up with game time. Tests build objects, drive the world by calling Frame with a
 * length in seconds, and compare what came out. Recorder components write their hook calls through
 * g_calls into the fixture's list, so the order of that list is the order in which the hooks ran.
 * The parameterised suites reuse the same fixture for long frames and for objects made in the
 * middle of a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "async/Runtime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/CaseName.h"

namespace {

using namespace engine;

// Points at the running test's list. SetUp sets it before the test body, and a Recorder writes
// through it without a null check, so recorders belong only in tests built on WorldTest.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string id) : _id(std::move(id)) {}
  void Awake() override { g_calls->push_back(_id + ".Awake"); }
  void OnEnable() override { g_calls->push_back(_id + ".OnEnable"); }
  void Start() override { g_calls->push_back(_id + ".Start"); }
  void Update() override { g_calls->push_back(_id + ".Update"); }
  void FixedUpdate() override { g_calls->push_back(_id + ".FixedUpdate"); }
  void LateUpdate() override { g_calls->push_back(_id + ".LateUpdate"); }
  void OnDisable() override { g_calls->push_back(_id + ".OnDisable"); }
  void OnDestroy() override { g_calls->push_back(_id + ".OnDestroy"); }

 private:
  std::string _id;
};

// Members are destroyed in reverse order, so the world goes before `calls`. Keep them in this
// order: a hook that runs while the world is torn down still needs the list.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  std::vector<std::string> calls;
  World world;
};

TEST_F(WorldTest, LifeCycleRunsInEngineOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("r");
  world.Frame(0.02);
  GameObject::Destroy(go);
  world.Frame(0.001);
  // The first frame is long enough for one fixed step, the second, at 0.001 s, for none. The
  // destroyed object still gets Update and LateUpdate in that second frame, and only then
  // OnDisable and OnDestroy.
  std::vector<std::string> expected = {"r.Awake",  "r.OnEnable",   "r.Start",     "r.FixedUpdate", "r.Update",
                                       "r.LateUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",   "r.OnDestroy"};
  EXPECT_EQ(calls, expected);
}

TEST_F(WorldTest, RefKnowsItsTargetIsGone) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  EXPECT_TRUE(ref);
  GameObject::Destroy(go);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  world.Frame(0.016);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(WorldTest, SwitchingAParentOffStopsTheChildsHooks) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>("c");
  world.Frame(0.001);
  // Drops the start-up calls and those of the first frame, so that what is left comes only from
  // switching the parent off and the frame after it.
  calls.clear();
  parent->SetActive(false);
  world.Frame(0.001);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(WorldTest, AwakeWaitsForFirstActivation) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("r");
  EXPECT_TRUE(calls.empty());
  go->SetActive(true);
  // No frame is run here: both hooks are called inside SetActive itself, Awake first. Start is
  // absent because it waits for a frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

}  // namespace

namespace {

// Look-ups by an interface a component carries beside its engine base: the interface sits at a
// different offset in each class, so a look-up that remembered one class's answer for another would
// hand back a pointer into the wrong place.
class IProbe {
 public:
  virtual ~IProbe() = default;
  virtual int Value() const = 0;
};
// Carries no IProbe, and is added to `a` first, so a look-up by the interface has to go past it to
// the next component.
class PlainPart : public Component {};
class ProbedBehaviour : public Behaviour, public IProbe {
 public:
  int Value() const override { return 7; }
};
class ProbedPart : public Component, public IProbe {
 public:
  // The padding (read, so no compiler calls it unused) moves the interface to an offset of its own.
  int Value() const override { return _value + static_cast<int>(_padding[0]); }

 private:
  double _padding[3] = {};
  int _value = 9;
};

TEST_F(WorldTest, LookUpsByBaseAndInterfaceFindTheRightPartOfEachClass) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<PlainPart>();
  auto* behaviour = a->AddComponent<ProbedBehaviour>();
  auto* part = b->AddComponent<ProbedPart>();
  for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
    ASSERT_NE(a->GetComponent<IProbe>(), nullptr);
    EXPECT_EQ(a->GetComponent<IProbe>()->Value(), 7);
    // The cast moves the pointer to the IProbe part inside the object, so this compares the exact
    // address and not just the answer of Value.
    EXPECT_EQ(a->GetComponent<IProbe>(), static_cast<IProbe*>(behaviour));
    EXPECT_EQ(a->GetComponent<Behaviour>(), behaviour);
    EXPECT_EQ(a->GetComponent<ProbedPart>(), nullptr);
    ASSERT_NE(b->GetComponent<IProbe>(), nullptr);
    EXPECT_EQ(b->GetComponent<IProbe>()->Value(), 9);
    EXPECT_EQ(b->GetComponent<Behaviour>(), nullptr);
    EXPECT_EQ(b->GetComponent<Component>(), part);
  }
  // `b` now has two components with the interface. GetComponents gives them in the order they were
  // added, 9 before 7, and once the first is destroyed the single look-up must move on to the
  // second.
  b->AddComponent<ProbedBehaviour>();
  std::vector<IProbe*> probes;
  b->GetComponents(probes);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->Value(), 9);
  EXPECT_EQ(probes[1]->Value(), 7);
  GameObject::Destroy(part);
  world.Frame(0.016);
  ASSERT_NE(b->GetComponent<IProbe>(), nullptr);
  EXPECT_EQ(b->GetComponent<IProbe>()->Value(), 7) << "a destroyed component is passed over";
}

class StepCounter : public Behaviour {
 public:
  StepCounter() : Behaviour(kFixedUpdate) {}
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

struct LongFrames {
  const char* name;
  double frame;  // real seconds
  float timeScale;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of LongFrames.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const LongFrames& c, std::ostream* os) { *os << c.name; }

// WorldTest already is a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FixedStepCatchUpTest : public WorldTest, public ::testing::WithParamInterface<LongFrames> {};

// Movement and AI run per step, lock-outs and scheduled calls per frame: on a long frame the two
// must still have advanced by the same game time.
TEST_P(FixedStepCatchUpTest, FixedTimeStaysInStepWithGameTimeUpToTheClamp) {
  world.time().timeScale = GetParam().timeScale;
  auto* counter = GameObject::Create("a")->AddComponent<StepCounter>();
  const double step = world.time().fixedDeltaTime;
  for (int frame = 0; frame < 12; ++frame) {
    world.Frame(GetParam().frame);
    // Fixed time may trail game time by less than one step, but never lead it. With a step of
    // 0.02, for example, 0.25 s of game time allows 12 steps, which puts fixed time at 0.24 and
    // 0.01 behind. The 1e-6 on both sides absorbs rounding in the sums.
    const double behind = world.time().time - world.time().fixedTime;
    ASSERT_GT(behind, -1e-6) << "frame " << frame;
    ASSERT_LT(behind, step + 1e-6) << "frame " << frame;
  }
  // Ties the hook to the clock: a step that moved fixedTime without calling FixedUpdate, or the
  // reverse, shows up here. Rounding is needed because the division can land just below a whole
  // number.
  EXPECT_EQ(counter->steps, std::lround(world.time().fixedTime / step));
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepCatchUpTest,
                         ::testing::Values(LongFrames{"QuarterSecond", 0.25, 1},
                                           LongFrames{"StallPastTheClamp", 2.0, 1},
                                           LongFrames{"StallAtDoubleSpeed", 2.0, 2},
                                           LongFrames{"SlowMotion", 0.5, 0.25f}),
                         GrimwickTest::CaseName());

}  // namespace

namespace {

// Adds a recorder to a new object from inside one of its own hooks, once.
class Spawner : public Behaviour {
 public:
  Spawner(Behaviour::Hook from, bool posted) : _from(from), _posted(posted) {}
  void FixedUpdate() override { SpawnIf(kFixedUpdate); }
  void Update() override { SpawnIf(kUpdate); }
  void LateUpdate() override { SpawnIf(kLateUpdate); }

 private:
  void SpawnIf(Behaviour::Hook now) {
    if (now != _from || _spawned) return;
    // Set before the object is made, since the hook comes round again in the next frame and a
    // second "n" would mix its calls into the same list.
    _spawned = true;
    auto spawn = [] { GameObject::Create("n")->AddComponent<Recorder>("n"); };
    if (_posted) {
      // The lambda captures nothing, so it can run after this hook has returned without depending
      // on the spawner.
      async::Runtime::Main().Post(spawn);
    } else {
      spawn();
    }
  }
  Behaviour::Hook _from;
  bool _posted;
  bool _spawned = false;
};

struct SpawnCase {
  const char* name;
  Behaviour::Hook from;
  bool posted;                     // made by main-thread work the hook posts, as a resumed coroutine does
  std::vector<std::string> heard;  // by the new one over its first frame and the next
};

void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class StartBeforeHooksTest : public WorldTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(StartBeforeHooksTest, ABehaviourMadeInAHookStartsBeforeItsFirstHook) {
  GameObject::Create("spawner")->AddComponent<Spawner>(GetParam().from, GetParam().posted);
  // Two frames are needed to see both the partial frame in which the object is made and its first
  // full one. The spawner records nothing itself, so every entry in the list belongs to "n".
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_EQ(calls, GetParam().heard);
}

// The new object never gets the hook that is running while it is made: from Update it goes on to
// LateUpdate, and its first Update comes a frame later. Posted work gives the same list as a
// direct call, so it has run before that frame's LateUpdate. From LateUpdate nothing is left in
// the frame, and the next hook is the second frame's FixedUpdate.
INSTANTIATE_TEST_SUITE_P(
    Hooks, StartBeforeHooksTest,
    ::testing::Values(
        // Started on the spot, before the LateUpdate of the frame that made it.
        SpawnCase{"FromUpdate",
                  Behaviour::kUpdate,
                  false,
                  {"n.Awake", "n.OnEnable", "n.Start", "n.LateUpdate", "n.FixedUpdate", "n.Update", "n.LateUpdate"}},
        SpawnCase{"FromWorkPostedInUpdate",
                  Behaviour::kUpdate,
                  true,
                  {"n.Awake", "n.OnEnable", "n.Start", "n.LateUpdate", "n.FixedUpdate", "n.Update", "n.LateUpdate"}},
        SpawnCase{"FromFixedUpdate",
                  Behaviour::kFixedUpdate,
                  false,
                  {"n.Awake", "n.OnEnable", "n.Start", "n.Update", "n.LateUpdate", "n.FixedUpdate", "n.Update",
                   "n.LateUpdate"}},
        SpawnCase{"FromLateUpdate",
                  Behaviour::kLateUpdate,
                  false,
                  {"n.Awake", "n.OnEnable", "n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}}),
    GrimwickTest::CaseName());

}  // namespace
