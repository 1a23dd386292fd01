// Cost of the game's gated frame hook (engine Update -> MyMonoBehavior::UpdateNew) against the floor of
// one virtual call per object.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/MyMonoBehavior.h"

namespace {

constexpr int kObjects = 10000;
constexpr double kFrameStep = 1.0 / 60.0;

class IdleComponent : public Grimwick::MyMonoBehavior {
 public:
  IdleComponent() : MyMonoBehavior(kUpdate) {}
  void UpdateNew() override {}
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
// Two kinds, out of line, so the compiler cannot turn the loop into direct calls or drop it: the
// baseline must pay one real indirect call per object, as the engine's hook list does.
struct PlainIdleA : PlainBase {
  __attribute__((noinline)) void Update() override { benchmark::ClobberMemory(); }
};
struct PlainIdleB : PlainBase {
  __attribute__((noinline)) void Update() override { benchmark::ClobberMemory(); }
};

// A world whose only per-frame work is the update list: time scale 0 keeps physics out of the frame.
struct HookWorld {
  engine::World world;
  HookWorld() {
    for (int i = 0; i < kObjects; ++i) engine::GameObject::Create("idle")->AddComponent<IdleComponent>();
    engine::Time::SetTimeScale(0);
    world.Frame(kFrameStep);  // runs the Starts
  }
};

struct PlainObjects {
  std::vector<std::unique_ptr<PlainBase>> objects;
  PlainObjects() {
    objects.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
      if (i % 2) {
        objects.push_back(std::make_unique<PlainIdleA>());
      } else {
        objects.push_back(std::make_unique<PlainIdleB>());
      }
    }
  }
  void Run() {
    for (auto& o : objects) {
      PlainBase* target = o.get();
      benchmark::DoNotOptimize(target);
      target->Update();
    }
    benchmark::ClobberMemory();
  }
};

void BM_WorldFrame_10kIdleMyMonoBehavior(benchmark::State& state) {
  HookWorld w;
  for (auto _ : state) w.world.Frame(kFrameStep);
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_WorldFrame_10kIdleMyMonoBehavior);

void BM_PlainVirtualLoop_10k(benchmark::State& state) {
  PlainObjects plain;
  for (auto _ : state) plain.Run();
  state.counters["objects"] = kObjects;
}
BENCHMARK(BM_PlainVirtualLoop_10k);

// Both in one run, alternating, so the ratio is taken under the same machine conditions.
void BM_HookDispatchRatio(benchmark::State& state) {
  HookWorld w;
  PlainObjects plain;
  using Clock = std::chrono::steady_clock;
  double frameNs = 0;
  double plainNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    w.world.Frame(kFrameStep);
    auto t1 = Clock::now();
    plain.Run();
    auto t2 = Clock::now();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_ns"] = frameNs / n;
  state.counters["plain_ns"] = plainNs / n;
  state.counters["ratio"] = plainNs > 0 ? frameNs / plainNs : 0;
}
BENCHMARK(BM_HookDispatchRatio);

}  // namespace
