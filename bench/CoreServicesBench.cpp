// Steady-state allocations of the per-frame core services: the scheduled-call walk and event dispatch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"

namespace {

// Both benchmarks bring a service to its working size first, then read the allocation counter on
// either side of each timed call, so what registration allocates stays out of the averages. The
// registered callbacks only bump a number, which leaves the service's own bookkeeping as nearly
// all of the measured cost. Totals are divided by the iterations counted in the loop.
constexpr double kFrameStep = 1.0 / 60.0;

struct Counter {
  std::uint64_t calls = 0;
  void Tick() { ++calls; }
};

void BM_ManagerInvoke_10kEndless(benchmark::State& state) {
  Grimwick::ServiceLocator::Reset();
  {
    // The inner block destroys the world and its objects before the closing Reset runs.
    engine::World world;
    auto* invoke = engine::GameObject::Create("ManagerInvoke")->AddComponent<Grimwick::Manager::ManagerInvoke>();
    engine::GameObject* worker = engine::GameObject::Create("worker");
    Counter counter;
    // i = 0 gives 1/60 s, i = 29 gives 0.5 s and i = 30 starts again at 1/60 s, so each period is
    // shared by 333 or 334 entries.
    for (int i = 0; i < 10000; ++i) {
      // Periods from one frame to a few dozen, so every frame fires some of them.
      float period = static_cast<float>(kFrameStep) * static_cast<float>(1 + i % 30);
      invoke->Invoke(period, engine::Callback::Bind(&counter, &Counter::Tick), worker, -1, "tick");
    }
    for (int i = 0; i < 120; ++i) world.Frame(kFrameStep);  // merged, every list at its working size

    std::uint64_t frames = 0;
    std::uint64_t frameAllocations = 0;
    for (auto _ : state) {
      std::uint64_t before = bench::AllocationCounter::Count();
      world.Frame(kFrameStep);
      frameAllocations += bench::AllocationCounter::Count() - before;
      ++frames;
    }
    // The walk alone, apart from whatever the engine's own frame does.
    std::uint64_t before = bench::AllocationCounter::Count();
    for (int i = 0; i < 60; ++i) invoke->UpdateNew();
    std::uint64_t walkAllocations = bench::AllocationCounter::Count() - before;

    state.counters["entries"] = static_cast<double>(invoke->Data().size());
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / static_cast<double>(frames);
    state.counters["allocs_per_walk"] = static_cast<double>(walkAllocations) / 60.0;
    // The counter has been running since registration, so the divisor adds the 120 warm-up frames
    // and the 60 bare walks to the timed ones.
    state.counters["calls_per_frame"] = static_cast<double>(counter.calls) / static_cast<double>(frames + 180);
  }
  Grimwick::ServiceLocator::Reset();
}
BENCHMARK(BM_ManagerInvoke_10kEndless);

void BM_ManagerEvents_Dispatch1kListeners(benchmark::State& state) {
  Grimwick::Manager::ManagerEvents events;
  // Sized once and never grown: the callbacks hold pointers to the elements, which a reallocation
  // would leave dangling.
  std::vector<Counter> listeners(1000);
  for (auto& l : listeners) {
    events.AddListener(Grimwick::Manager::MyEventId::UpdateCoin, engine::Callback::Bind(&l, &Counter::Tick));
  }
  events.DispatcherListener(Grimwick::Manager::MyEventId::UpdateCoin);  // builds the calling snapshot

  std::uint64_t dispatches = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    std::uint64_t before = bench::AllocationCounter::Count();
    events.DispatcherListener(Grimwick::Manager::MyEventId::UpdateCoin);
    allocations += bench::AllocationCounter::Count() - before;
    ++dispatches;
  }
  state.counters["listeners"] = static_cast<double>(listeners.size());
  state.counters["allocs_per_dispatch"] = static_cast<double>(allocations) / static_cast<double>(dispatches);
}
BENCHMARK(BM_ManagerEvents_Dispatch1kListeners);

}  // namespace
