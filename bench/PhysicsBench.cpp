// A physics step of 200 boxes resting and pressing on each other on a floor, through the engine's
// wrapper (objects, Rigidbody2D, BoxCollider2D, transform sync, contact routing) against the same scene
// built on Box2D alone. The wrapper's target is at most 1.2 times the raw step.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;  // long enough for the stacks to land and press on each other

b2Vec2 Slot(int column, int row) { return {-19.0f + 2.0f * static_cast<float>(column), 0.5f + 1.0f * static_cast<float>(row)}; }

void BuildWrapperScene() {
  engine::GameObject* ground = engine::GameObject::Create("ground");
  ground->transform().SetPosition({0, -0.5f});
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({60, 1});
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      engine::GameObject* box = engine::GameObject::Create("box");
      b2Vec2 at = Slot(c, r);
      box->transform().SetPosition({at.x, at.y});
      box->AddComponent<engine::Rigidbody2D>();
      box->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.9f});
    }
  }
}

void BM_PhysicsStep_Wrapper(benchmark::State& state) {
  engine::World world;
  BuildWrapperScene();
  engine::PhysicsWorld& physics = world.physics();
  for (int i = 0; i < kSettleSteps; ++i) physics.Step(kStep);
  std::uint64_t before = bench::AllocationCounter::Count();
  std::int64_t steps = 0;
  for (auto _ : state) {
    physics.Step(kStep);
    ++steps;
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::AllocationCounter::Count() - before) / static_cast<double>(steps ? steps : 1);
  state.counters["bodies"] = physics.BodyCount();
}
BENCHMARK(BM_PhysicsStep_Wrapper)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_Box2D(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, -9.81f));
  world.SetAllowSleeping(false);  // as the wrapper: fighters never sleep
  b2BodyDef groundDef;
  groundDef.position.Set(0, -0.5f);
  b2PolygonShape groundShape;
  groundShape.SetAsBox(30, 0.5f);
  b2FixtureDef groundFixture;
  groundFixture.shape = &groundShape;
  groundFixture.friction = 0.4f;
  world.CreateBody(&groundDef)->CreateFixture(&groundFixture);
  b2PolygonShape boxShape;
  boxShape.SetAsBox(0.45f, 0.45f);
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = Slot(c, r);
      def.allowSleep = false;
      b2FixtureDef fixture;
      fixture.shape = &boxShape;
      fixture.density = 1.0f / (0.9f * 0.9f);  // mass 1, as the wrapper's Rigidbody2D
      fixture.friction = 0.4f;
      world.CreateBody(&def)->CreateFixture(&fixture);
    }
  }
  for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  state.counters["bodies"] = world.GetBodyCount() - 1;
}
BENCHMARK(BM_PhysicsStep_Box2D)->Unit(benchmark::kMicrosecond);

// The ground probe's shape: a short ray down through a crowd, into a reused buffer.
void BM_PhysicsRaycast_GroundProbe(benchmark::State& state) {
  engine::World world;
  BuildWrapperScene();
  for (int i = 0; i < kSettleSteps; ++i) world.physics().Step(kStep);
  engine::RaycastHit2D hits[10];
  engine::Physics2D::Raycast({-19, 9}, {0, -1}, 0.5f, hits, 10);
  std::uint64_t before = bench::AllocationCounter::Count();
  std::int64_t casts = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Physics2D::Raycast({-19, 9.5f}, {0, -1}, 10, hits, 10));
    ++casts;
  }
  state.counters["allocs_per_cast"] =
      static_cast<double>(bench::AllocationCounter::Count() - before) / static_cast<double>(casts ? casts : 1);
}
BENCHMARK(BM_PhysicsRaycast_GroundProbe);

}  // namespace
