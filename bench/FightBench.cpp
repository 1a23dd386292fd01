// 50 enemies fighting the player on one level (brawlers, pipe carriers and one kicker in five): their AI,
// combos, hits, reactions and gunfire, the player's combos and machine-gun bursts, with pooled bullets,
// sparks and muzzle flashes. Nobody dies (health is topped up),
// so the fight is in a steady state.
//  - BM_Fight_GameWork: one physics step's worth of the game's own hooks (fixed update, update, late
//    update of every game component and the animation graphs), with the Box2D step outside the timing.
//  - BM_Fight_Box2DStep: the physics step alone (Box2D and the delivery of its contacts), same scene.
//  - BM_Fight_Frame: a whole frame of one step: game work, Box2D, contacts and posing the figures; a
//    step that allocates in steady play fails the run.
// Each reports heap allocations per step of what it times, counted in steady play, the pools' sizes and
// the share of steps spent in a hit-stop.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchFailure.h"
#include "engine/animation/BoneFollower.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/characters/IJoystickAim.h"
#include "game/LevelSandbox.h"
#include "game/combat/FightLayers.h"
#include "game/combat/HitStop.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ManagerPool.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/support/ServicesReset.h"

namespace {

using Grimwick::BehaviorBase::CharacterState;

constexpr int kEnemies = 50;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 1500;
constexpr int kCountedSteps = 500;
constexpr float kEndless = 1e9f;

struct Stick : Grimwick::Controller::IJoystickAim {
  engine::Vector2 v;
  float Horizontal() const override { return v.x; }
  float Vertical() const override { return v.y; }
  engine::Vector2 Direction() const override { return v; }
};

class Arena {
 public:
  Arena() {
    engine::Log::SetConsoleEcho(false);
    Grimwick::ServiceLocator::Reset();
    engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR);
    Grimwick::LevelSandbox::PrepareServices();
    Grimwick::BehaviorBase::FightLayers::Apply();
    auto* weapons = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
    Grimwick::WeaponDetail* gun = weapons->GetWeaponDetail(Grimwick::WeaponName::machinegun);
    gun->level = 1;
    gun->hpCurrent = kEndless;

    level = engine::GameObject::Create("Level");
    engine::GameObject* ground = engine::Template::Load("Level/Arena")->Instantiate(&level->transform());
    (void)ground;
    // The arena's own enemies go; the benchmark's fifty take their place.
    for (const char* n :
         {"Enemy1", "Enemy2", "Enemy3", "Enemy4", "Enemy5", "Enemy6", "Enemy7", "Enemy8", "Enemy9", "Enemy10"}) {
      engine::GameObject::DestroyImmediate(engine::GameObject::Find(n));
    }
    player = Grimwick::ServiceLocator::GetService<Grimwick::Controller::ControllerPlayer>();
    world.Frame(kStep);  // the player's controller finds its parts when it starts
    player->characterState->maxHealth = kEndless;
    player->characterState->currentWeapon = Grimwick::WeaponName::machinegun;
    engine::GameObject::Find("Controls")->SetActive(false);  // the driver below presses the buttons
    player->SetJoyStickAim(&stick);
    const engine::Template* brawler = engine::Template::Load("Prefab/Characters/EnemyBrawler");
    const engine::Template* carrier = engine::Template::Load("Prefab/Characters/EnemyWeaponCarrier");
    const engine::Template* kicker = engine::Template::Load("Prefab/Characters/EnemyKicker");
    for (int i = 0; i < kEnemies; ++i) {
      const engine::Template* kind = i % 5 == 4 ? kicker : (i % 2 ? carrier : brawler);
      engine::GameObject* e = kind->Instantiate(&level->transform());
      float x = (i % 2 ? -1.0f : 1.0f) * (1.5f + 12.0f * static_cast<float>(i) / kEnemies);
      e->transform().SetPosition({x, 0, 0});
      enemies.push_back(e->GetComponent<CharacterState>());
    }
    for (int i = 0; i < kWarmUpSteps; ++i) Frame();
    Collect();
  }

  // The player's buttons: a walk to and fro, kicks and punches, and machine-gun bursts.
  void Drive() {
    std::int64_t t = step++;
    if (t % 120 == 0) (t / 120) % 2 ? player->MoveLeft() : player->MoveRight();
    if (t % 120 == 60) player->StopMove();
    if (t % 25 == 0) player->OnKick();
    if (t % 40 == 10) player->OnBunch();
    stick.v = (t % 150) < 60 ? engine::Vector2{(t / 150) % 2 ? -1.0f : 1.0f, 0.2f} : engine::Vector2{};
    // Nobody may die: a death changes the fight.
    for (CharacterState* e : enemies) {
      if (e->Health() < 5) e->SetHealth(e->maxHealth);
    }
    if (player->characterState->Health() < kEndless / 2) player->characterState->SetHealth(kEndless);
  }
  void Frame() {
    Drive();
    world.Frame(kStep);
  }
  // The game's hooks for one step, as the world would call them, without its physics or posing.
  void GameWork() {
    // Pools may have made copies (sparks, bullets) since the last look.
    if (world.ObjectCount() != _collected) Collect();
    Drive();
    for (engine::Behaviour* b : behaviours) {
      if (b->IsActiveAndEnabled()) b->FixedUpdate();
    }
    for (engine::Behaviour* b : behaviours) {
      if (b->IsActiveAndEnabled()) b->Update();
    }
    for (engine::Behaviour* b : behaviours) {
      if (b->IsActiveAndEnabled()) b->LateUpdate();
    }
  }
  int Hurting() const {
    int n = 0;
    for (CharacterState* e : enemies) n += e->attacking ? 1 : 0;
    return n;
  }

  GrimwickTest::ServicesReset services;  // after the world's objects are gone
  engine::World world;
  engine::GameObject* level = nullptr;
  Grimwick::Controller::ControllerPlayer* player = nullptr;
  Stick stick;
  std::vector<CharacterState*> enemies;
  std::vector<engine::Behaviour*> behaviours;
  std::vector<engine::SkeletonAnimation*> figures;
  std::int64_t step = 0;

 private:
  // Every behaviour of the world in creation order, as its hook lists hold them, apart from posing.
  void Collect() {
    behaviours.clear();
    figures.clear();
    // Room to spare, so a pool's new copy does not make the benchmark's own lists allocate.
    behaviours.reserve(world.ObjectCount() * 8);
    figures.reserve(world.ObjectCount());
    for (const auto& object : world.Objects()) {
      for (const auto& c : object->Components()) {
        if (auto* f = dynamic_cast<engine::SkeletonAnimation*>(c.get())) {
          figures.push_back(f);
        } else if (dynamic_cast<engine::BoneFollower*>(c.get())) {
          // Follows the posed figure: part of posing.
        } else if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) {
          behaviours.push_back(b);
        }
      }
    }
    _collected = world.ObjectCount();
  }

  std::size_t _collected = 0;
};

// Returns the allocations counted.
template <class Around, class Counted>
std::uint64_t CountAllocations(benchmark::State& state, Arena& arena, Around around, Counted counted) {
  std::uint64_t allocations = 0;
  int attacking = 0;
  int stopped = 0;
  const bool trace = bench::AllocationCounter::TracingRequested();
  for (int i = 0; i < kCountedSteps; ++i) {
    around();
    std::uint64_t before = bench::AllocationCounter::Count();
    if (trace) bench::AllocationCounter::SetTracing(true);
    counted();
    bench::AllocationCounter::SetTracing(false);
    allocations += bench::AllocationCounter::Count() - before;
    attacking += arena.Hurting();
    stopped += engine::Time::timeScale() == Grimwick::BehaviorItems::HitStop::kFrozenScale ? 1 : 0;
  }
  // Steps taken inside a hit-stop (the player's heavy blows, dealt or taken), whose frames run no physics.
  state.counters["hitstop_share"] = static_cast<double>(stopped) / kCountedSteps;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / kCountedSteps;
  state.counters["enemies"] = kEnemies;
  state.counters["attacking_avg"] = static_cast<double>(attacking) / kCountedSteps;
  state.counters["objects"] = static_cast<double>(arena.world.ObjectCount());
  {
    auto* pool = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerPool>();
    state.counters["sparks"] = static_cast<double>(pool->CountOf(engine::Template::Load("Prefab/Effects/HitSpark")));
    state.counters["bullets"] = static_cast<double>(pool->CountOf(engine::Template::Load("Prefab/Effects/Bullet")));
  }
  int jumping = 0;
  for (CharacterState* e : arena.enemies) jumping += e->jump ? 1 : 0;
  state.counters["jump_flags"] = jumping;
  return allocations;
}

void BM_Fight_GameWork(benchmark::State& state) {
  Arena arena;
  engine::PhysicsWorld& physics = arena.world.physics();
  CountAllocations(
      state, arena, [&] { physics.Step(kStep); }, [&] { arena.GameWork(); });
  for (auto _ : state) {
    state.PauseTiming();
    physics.Step(kStep);
    state.ResumeTiming();
    arena.GameWork();
  }
}
BENCHMARK(BM_Fight_GameWork)->Unit(benchmark::kMicrosecond);

void BM_Fight_Box2DStep(benchmark::State& state) {
  Arena arena;
  engine::PhysicsWorld& physics = arena.world.physics();
  CountAllocations(
      state, arena, [&] { arena.GameWork(); }, [&] { physics.Step(kStep); });
  for (auto _ : state) {
    state.PauseTiming();
    arena.GameWork();
    state.ResumeTiming();
    physics.Step(kStep);
  }
}
BENCHMARK(BM_Fight_Box2DStep)->Unit(benchmark::kMicrosecond);

void BM_Fight_Frame(benchmark::State& state) {
  Arena arena;
  const std::uint64_t allocations = CountAllocations(
      state, arena, [] {}, [&] { arena.Frame(); });
  // A frame of a warm fight that allocates fails the run, so a pool left cold does not come back.
  if (allocations > 0) {
    bench::Fail(state, "a frame of the warm fight allocated (GRIMWICK_TRACE_ALLOCATIONS=1 names it)");
    return;
  }
  for (auto _ : state) arena.Frame();
}
BENCHMARK(BM_Fight_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
