// 100 fighters on one level running, turning and jumping (and double-jumping) on the fixed step:
//  - BM_Characters_Frame: a whole frame of the world (our hooks, the figures' posing, Box2D, contacts).
//  - BM_Characters_GameWork: only the per-step work of Movement, ControllerAnimator (with the graph's
//    timeline), CharacterState and ControllerStick, with the Box2D step run outside the timing.
//  - BM_Characters_Box2DStep: the physics step alone on the same scene, for comparison.
//  - BM_Characters_PoseFigures: posing the 100 stick figures for one frame.
// Every benchmark reports heap allocations per step of what it times, once the scene is in its steady
// state.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/ControllerStick.h"
#include "game/LevelSandbox.h"
#include "game/characters/Movement.h"
#include "game/core/ServiceLocator.h"
#include "tests/support/ServicesReset.h"

namespace {

using Grimwick::BehaviorBase::CharacterState;
using Grimwick::BehaviorBase::Movement;
using Grimwick::Controller::ControllerAnimator;
using Grimwick::Controller::ControllerStick;

constexpr int kFighters = 100;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 400;  // every fighter has turned, jumped twice and landed several times
constexpr int kTurnEvery = 45;
constexpr int kJumpEvery = 70;
constexpr int kSecondJumpAfter = 16;
constexpr int kWallProbeEvery = 8;  // 0.15 s of steps, as the scheduled probe runs

struct Fighter {
  engine::GameObject* object;
  CharacterState* state;
  Movement* movement;
  ControllerAnimator* animator;
  ControllerStick* stick;
  engine::Animator* graph;
  engine::SkeletonAnimation* figure;
  int phase;
};

// What the player's buttons do: steer, and the jump rule of the player's controller.
void Drive(Fighter& f, std::int64_t step) {
  std::int64_t t = step + f.phase;
  if (t % kTurnEvery == 0) f.movement->SetDirection({(t / kTurnEvery) % 2 == 0 ? 1.0f : -1.0f, 0, 0});
  if (t % kJumpEvery == 0 || t % kJumpEvery == kSecondJumpAfter) {
    CharacterState& s = *f.state;
    if ((s.CanJump() || s.CanJumpX2()) && f.stick->jumpIndex <= 2) {
      f.stick->StopFall();
      f.animator->Jump(f.stick->jumpIndex);
      f.stick->jumpIndex += 1;
    }
  }
}

class Scene {
 public:
  Scene() {
    engine::Log::SetConsoleEcho(false);
    Grimwick::ServiceLocator::Reset();
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    Grimwick::LevelSandbox::PrepareServices();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetTag("land");
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({400, 1});
    const engine::Template* player = engine::Template::Load("Prefab/Characters/Player");
    fighters.reserve(kFighters);
    for (int i = 0; i < kFighters; ++i) {
      engine::GameObject* go = player->Instantiate();
      // Far enough apart that the fighters never meet while they run to and fro in step.
      go->transform().SetPosition({-150.0f + 3.0f * static_cast<float>(i), 0});
      fighters.push_back({go, go->GetComponent<CharacterState>(), go->GetComponent<Movement>(),
                          go->GetComponent<ControllerAnimator>(), go->GetComponent<ControllerStick>(),
                          go->GetComponent<engine::Animator>(), go->GetComponentInChildren<engine::SkeletonAnimation>(),
                          (i * 7) % kJumpEvery});
    }
    for (int i = 0; i < kWarmUpSteps; ++i) Frame();
  }

  void DriveAll() {
    for (Fighter& f : fighters) Drive(f, step);
    ++step;
  }
  void Frame() {
    DriveAll();
    world.Frame(kStep);
  }
  // Our per-step work without the engine's frame around it.
  void GameWork() {
    DriveAll();
    bool probe = step % kWallProbeEvery == 0;
    for (Fighter& f : fighters) {
      f.graph->FixedUpdate();
      f.animator->FixedUpdate();
      f.movement->FixedUpdate();
      if (probe) f.movement->FixCanMove();
      f.state->Update();
      f.stick->LateUpdate();
    }
  }
  int Airborne() const {
    int n = 0;
    for (const Fighter& f : fighters) n += f.state->jump ? 1 : 0;
    return n;
  }

  GrimwickTest::ServicesReset services;  // after the world's objects are gone
  engine::World world;
  std::vector<Fighter> fighters;
  std::int64_t step = 0;
};

constexpr int kCountedSteps = 500;

// Heap allocations per step of `counted` over a fixed stretch of steady play (with `around` run between
// steps uncounted), outside the timed loop so the benchmark library's own bookkeeping is not counted.
template <class Around, class Counted>
void CountAllocations(benchmark::State& state, Around around, Counted counted) {
  std::uint64_t allocations = 0;
  for (int i = 0; i < kCountedSteps; ++i) {
    around();
    std::uint64_t before = bench::AllocationCounter::Count();
    counted();
    allocations += bench::AllocationCounter::Count() - before;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / kCountedSteps;
  state.counters["fighters"] = kFighters;
}

void Nothing() {}

void BM_Characters_Frame(benchmark::State& state) {
  Scene scene;
  int airborne = 0;
  CountAllocations(state, Nothing, [&] {
    scene.Frame();
    airborne += scene.Airborne();
  });
  state.counters["airborne_avg"] = static_cast<double>(airborne) / kCountedSteps;
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_Characters_Frame)->Unit(benchmark::kMicrosecond);

void BM_Characters_GameWork(benchmark::State& state) {
  Scene scene;
  engine::PhysicsWorld& physics = scene.world.physics();
  CountAllocations(
      state, [&] { physics.Step(kStep); }, [&] { scene.GameWork(); });
  for (auto _ : state) {
    state.PauseTiming();
    physics.Step(kStep);
    state.ResumeTiming();
    scene.GameWork();
  }
}
BENCHMARK(BM_Characters_GameWork)->Unit(benchmark::kMicrosecond);

void BM_Characters_Box2DStep(benchmark::State& state) {
  Scene scene;
  engine::PhysicsWorld& physics = scene.world.physics();
  CountAllocations(
      state, [&] { scene.GameWork(); }, [&] { physics.Step(kStep); });
  for (auto _ : state) {
    state.PauseTiming();
    scene.GameWork();
    state.ResumeTiming();
    physics.Step(kStep);
  }
}
BENCHMARK(BM_Characters_Box2DStep)->Unit(benchmark::kMicrosecond);

void BM_Characters_PoseFigures(benchmark::State& state) {
  Scene scene;
  auto pose = [&] {
    for (Fighter& f : scene.fighters) f.figure->Advance(1.0f / 60.0f);
  };
  CountAllocations(state, Nothing, pose);
  for (auto _ : state) pose();
}
BENCHMARK(BM_Characters_PoseFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
