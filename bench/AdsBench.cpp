// The ads stack's costs. One load and show of an interstitial through every layer (analytics, lazy,
// generic with its connection test, guard, network ad), the bridge, the native seam and the sandbox
// host answering at once: CPU and allocations per cycle. And a soak of 10,000 requests over every
// format and network against a host that loses, doubles and fails events, reporting how they ended.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "host/HostWorker.h"
#include "host/SandboxHost.h"
#include "host/ads/AdSandboxSettings.h"
#include "tests/support/AdsSoak.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/MediationManager.h"
#include "vell/core/PluginManager.h"

namespace {

struct AdsLibrary {
  explicit AdsLibrary(const std::string& settings) {
    engine::Log::SetConsoleEcho(std::getenv("ADS_BENCH_LOG") != nullptr);
    Vell::MediationManager::Reset();
    host::HostOptions options;
    options.ads = host::AdSandboxSettings::Parse(settings, "bench settings");
    options.connectionLatencyMs = 0;
    host = &host::SandboxHost::Install(options);
    Vell::PluginManager::InitializePlugins();
  }
  ~AdsLibrary() {
    manager.reset();
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
    Vell::MediationManager::Reset();
    engine::Log::SetConsoleEcho(true);
  }
  template <class T>
  void Pump(const async::Task<T>& task, double frame = 0) {
    while (!task.IsCompleted()) {
      host->WaitIdle();
      world.Frame(frame);
    }
  }
  engine::World world;
  host::SandboxHost* host = nullptr;
  std::unique_ptr<Vell::DefaultAdsManager> manager;
};

// Zero delays keep simulated waiting out of the timing, leaving the cost of the code itself.
constexpr const char* kInstant = R"({"networks": {"ad_mob": {"initialize_latency_ms": 0,
    "defaults": {"load_latency_ms": 0, "close_after_ms": 0}}}})";

void BM_InterstitialLoadAndShowCycle(benchmark::State& state) {
  AdsLibrary library(kInstant);
  library.manager = std::make_unique<Vell::DefaultAdsManager>(R"({"networks": [{"network": "ad_mob"}],
      "ads": [{"format": "interstitial", "instance": {"network": "ad_mob", "id": "inter"}}]})");
  library.Pump(library.manager->Initialize());
  auto ad = library.manager->InterstitialAd();
  // A few cycles first fill the task pools and the buffers the cycle reuses: the figures are a warm cycle's.
  for (int warm = 0; warm < 3; ++warm) {
    library.host->WaitIdle();
    library.world.Frame(31);
    auto load = ad->Load();
    library.Pump(load);
    auto show = ad->Show();
    library.Pump(show);
  }
  std::uint64_t allocations = 0;
  const bool trace = bench::AllocationCounter::TracingRequested();
  for (auto _ : state) {
    state.PauseTiming();
    library.host->WaitIdle();  // the reload after the last show has its answer
    library.world.Frame(31);   // past the unit's load throttle and the display capper
    std::uint64_t before = bench::AllocationCounter::Count();
    bench::AllocationCounter::SetTracing(trace);
    state.ResumeTiming();
    auto load = ad->Load();
    library.Pump(load);
    auto show = ad->Show();
    library.Pump(show);
    if (show.Result() != Vell::AdResult::Completed) state.SkipWithError("the show did not complete");
    state.PauseTiming();
    bench::AllocationCounter::SetTracing(false);
    allocations += bench::AllocationCounter::Count() - before;
    state.ResumeTiming();
  }
  state.counters["allocs/cycle"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InterstitialLoadAndShowCycle)->Unit(benchmark::kMicrosecond);

// The floor under the cycle: a job handed to the host's worker and waited for, as each of the cycle's
// three answers (the connection test's reply, the close, the reload's load) is. Pinned to one core this
// is a wake and two thread switches, whatever the ads stack does around it.
void BM_HostWorkerRoundTrip(benchmark::State& state) {
  host::HostWorker worker;
  std::atomic<std::int64_t> ran{0};
  for (auto _ : state) {
    worker.Post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
    worker.WaitIdle(std::chrono::seconds(5));
  }
  if (ran.load() != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("a job did not run");
}
BENCHMARK(BM_HostWorkerRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_SoakOfTenThousandRequests(benchmark::State& state) {
  constexpr int kRequests = 10000;
  for (auto _ : state) {
    // Lost, doubled and failed events (the watchdog ends each show whose close was lost).
    AdsLibrary library(testsupport::AdsSoak::HostileSettings(23));
    library.manager = std::make_unique<Vell::DefaultAdsManager>(testsupport::AdsSoak::EveryNetworkWithWatchdog(3));
    library.Pump(library.manager->Initialize(), 0.02);
    testsupport::AdsSoak soak;
    bool resolved = soak.Run(*library.manager, kRequests, 5000, [&library](double seconds) {
      library.host->WaitIdle();
      library.world.Frame(seconds);
    });
    if (!resolved) {
      state.SkipWithError("a request never resolved");
      return;
    }
    int rewardsDelivered = testsupport::AdsSoak::RewardsDelivered(*library.host);
    if (soak.RewardsPaid() != rewardsDelivered) state.SkipWithError("rewards paid differ from watched closes heard");
    state.counters["completed"] = soak.Count(Vell::AdResult::Completed);
    state.counters["canceled"] = soak.Count(Vell::AdResult::Canceled);
    state.counters["failed"] = soak.Count(Vell::AdResult::Failed);
    state.counters["capped"] = soak.Count(Vell::AdResult::Capped);
    state.counters["not_loaded"] = soak.Count(Vell::AdResult::NotLoaded);
    state.counters["rewards_paid"] = soak.RewardsPaid();
    state.counters["rewards_delivered"] = rewardsDelivered;
    state.counters["rewards_earned"] = testsupport::AdsSoak::RewardsEarned(*library.host);
  }
}
BENCHMARK(BM_SoakOfTenThousandRequests)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
