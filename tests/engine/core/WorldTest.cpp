#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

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
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

}  // namespace

namespace {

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

void PrintTo(const LongFrames& c, std::ostream* os) { *os << c.name; }

class FixedStepCatchUpTest : public WorldTest, public ::testing::WithParamInterface<LongFrames> {};

// Movement and AI run per step, lock-outs and scheduled calls per frame: on a long frame the two
// must still have advanced by the same game time.
TEST_P(FixedStepCatchUpTest, FixedTimeStaysInStepWithGameTimeUpToTheClamp) {
  world.time().timeScale = GetParam().timeScale;
  auto* counter = GameObject::Create("a")->AddComponent<StepCounter>();
  const double step = world.time().fixedDeltaTime;
  for (int frame = 0; frame < 12; ++frame) {
    world.Frame(GetParam().frame);
    const double behind = world.time().time - world.time().fixedTime;
    ASSERT_GT(behind, -1e-6) << "frame " << frame;
    ASSERT_LT(behind, step + 1e-6) << "frame " << frame;
  }
  EXPECT_EQ(counter->steps, std::lround(world.time().fixedTime / step));
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepCatchUpTest,
                         ::testing::Values(LongFrames{"QuarterSecond", 0.25, 1},
                                           LongFrames{"StallPastTheClamp", 2.0, 1},
                                           LongFrames{"StallAtDoubleSpeed", 2.0, 2},
                                           LongFrames{"SlowMotion", 0.5, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
