// The ads stack's costs. One load and show of an interstitial through every layer (analytics, lazy,
// generic with its connection test, guard, network ad), the bridge, the native seam and the sandbox
// host answering at once: CPU and allocations per cycle. And a soak of 10,000 requests over every
// format and network with random host faults, reporting how they ended.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "host/SandboxHost.h"
#include "host/ads/AdSandboxSettings.h"
#include "host/ads/SandboxAdNetwork.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/MediationManager.h"
#include "vell/core/PluginManager.h"

namespace {

struct AdsLibrary {
  explicit AdsLibrary(const char* settings) {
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

constexpr const char* kInstant = R"({"networks": {"ad_mob": {"initialize_latency_ms": 0,
    "defaults": {"load_latency_ms": 0, "close_after_ms": 0}}}})";

void BM_InterstitialLoadAndShowCycle(benchmark::State& state) {
  AdsLibrary library(kInstant);
  library.manager = std::make_unique<Vell::DefaultAdsManager>(R"({"networks": [{"network": "ad_mob"}],
      "ads": [{"format": "interstitial", "instance": {"network": "ad_mob", "id": "inter"}}]})");
  library.Pump(library.manager->Initialize());
  auto ad = library.manager->InterstitialAd();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    library.host->WaitIdle();  // the reload after the last show has its answer
    library.world.Frame(31);   // past the unit's load throttle and the display capper
    std::uint64_t before = bench::AllocationCounter::Count();
    state.ResumeTiming();
    auto load = ad->Load();
    library.Pump(load);
    auto show = ad->Show();
    library.Pump(show);
    if (show.Result() != Vell::AdResult::Completed) state.SkipWithError("the show did not complete");
    state.PauseTiming();
    allocations += bench::AllocationCounter::Count() - before;
    state.ResumeTiming();
  }
  state.counters["allocs/cycle"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InterstitialLoadAndShowCycle)->Unit(benchmark::kMicrosecond);

constexpr const char* kFaults = R"({"seed": 11, "networks": {
  "ad_mob": {"defaults": {"fill_rate": 0.7, "load_latency_ms": 40, "show_failure_rate": 0.1, "close_after_ms": 30,
      "duplicate_event_rate": 0.2}},
  "facebook_ads": {"defaults": {"fill_rate": 0.5, "load_latency_ms": 10, "close_after_ms": 50, "watched": false,
      "duplicate_event_rate": 0.3}},
  "iron_source": {"defaults": {"fill_rate": 0.6, "load_latency_ms": 70, "show_failure_rate": 0.2,
      "close_after_ms": 20, "duplicate_event_rate": 0.5}},
  "unity_ads": {"defaults": {"fill_rate": 0.8, "load_latency_ms": 30, "close_after_ms": 10,
      "duplicate_event_rate": 0.2}}}})";

constexpr const char* kEveryNetwork = R"({
  "networks": [{"network": "ad_mob"}, {"network": "facebook_ads"}, {"network": "iron_source", "app_id": "k"},
               {"network": "unity_ads", "app_id": "g", "time_out": 2}],
  "ads": [
    {"format": "banner", "instance": [{"network": "ad_mob", "id": "b"}, {"network": "facebook_ads", "id": "fb"}]},
    {"format": "interstitial", "interval": 1, "instance": [{"network": "ad_mob", "id": "i1"},
        {"network": "iron_source", "id": "is"}, {"network": "facebook_ads", "id": "fi"}, {"network": "unity_ads", "id": "ui"}]},
    {"format": "rewarded", "instance": [{"network": "unity_ads", "id": "ur"}, {"network": "ad_mob", "id": "r1"},
        {"network": "iron_source", "id": "ir"}, {"network": "facebook_ads", "id": "fr"}]}]})";

void BM_SoakOfTenThousandRequests(benchmark::State& state) {
  constexpr int kRequests = 10000;
  for (auto _ : state) {
    AdsLibrary library(kFaults);
    library.manager = std::make_unique<Vell::DefaultAdsManager>(kEveryNetwork);
    library.Pump(library.manager->Initialize(), 0.02);
    std::mt19937 random(5);
    int results[8] = {};
    int rewardsPaid = 0;
    for (int i = 0; i < kRequests; ++i) {
      bool rewarded = random() % 2 == 0;
      if (random() % 5 == 0) library.manager->BannerAd()->SetIsVisible(random() % 2 == 0);
      auto show = rewarded ? library.manager->RewardedAd()->Show() : library.manager->InterstitialAd()->Show();
      int frames = 0;
      while (!show.IsCompleted() && frames++ < 5000) {
        library.host->WaitIdle();
        library.world.Frame(0.02);
      }
      if (!show.IsCompleted()) {
        state.SkipWithError("a request never resolved");
        return;
      }
      ++results[static_cast<int>(show.Result())];
      if (rewarded && show.Result() == Vell::AdResult::Completed) ++rewardsPaid;
      int pause = static_cast<int>(random() % 8);
      for (int f = 0; f < pause; ++f) {
        library.host->WaitIdle();
        library.world.Frame(0.2);
      }
    }
    int rewardsEarned = 0;
    for (const auto& network : library.host->AdNetworks()) {
      for (const auto& unit : network->Units()) rewardsEarned += unit->rewardsEarned;
    }
    if (rewardsPaid > rewardsEarned) state.SkipWithError("a reward was paid twice");
    state.counters["completed"] = results[2];
    state.counters["canceled"] = results[1];
    state.counters["failed"] = results[0];
    state.counters["capped"] = results[5];
    state.counters["not_loaded"] = results[7];
    state.counters["rewards_paid"] = rewardsPaid;
    state.counters["rewards_earned"] = rewardsEarned;
  }
}
BENCHMARK(BM_SoakOfTenThousandRequests)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
