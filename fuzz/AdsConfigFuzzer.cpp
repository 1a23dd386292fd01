// The ads configuration text, as the remote configuration could serve it: parsed, its networks started
// against the sandbox host (which answers at once), every format attached and shown once. A bad text
// must fail with one of the configuration's own errors, and nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "async/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "host/SandboxHost.h"
#include "host/ads/AdSandboxSettings.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/MediationManager.h"
#include "vell/core/ArgumentException.h"
#include "vell/core/FormatException.h"
#include "vell/core/KeyNotFoundException.h"
#include "vell/core/PluginManager.h"

namespace {

constexpr const char* kInstant = R"({"networks": {
    "ad_mob": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0, "close_after_ms": 0}},
    "facebook_ads": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0, "close_after_ms": 0}},
    "iron_source": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0, "close_after_ms": 0}},
    "unity_ads": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0, "close_after_ms": 0}}}})";

struct Harness {
  engine::World world;
  host::SandboxHost* host = nullptr;

  Harness() {
    engine::Log::SetConsoleEcho(false);
    host::HostOptions options;
    options.ads = host::AdSandboxSettings::Parse(kInstant, "fuzz settings");
    options.connectionLatencyMs = 0;
    host = &host::SandboxHost::Install(options);
    Vell::PluginManager::InitializePlugins();
    std::atexit([] {
      // Coroutines still waiting on a delay (the cappers) unwind, as when a world ends.
      async::Runtime::Main().Reset();
      host::SandboxHost::Uninstall();
      Vell::PluginManager::Shutdown();
    });
  }

  // Frames of a second each, so Unity Ads' longest time-out passes within the input.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      host->WaitIdle();
      world.Frame(1.0);
    }
  }
};

Harness& Get() {
  static Harness* harness = new Harness;
  return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = Get();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<Vell::DefaultAdsManager> manager;
  try {
    manager = std::make_unique<Vell::DefaultAdsManager>(text);
  } catch (const Vell::FormatException&) {
    return 0;
  } catch (const Vell::KeyNotFoundException&) {
    return 0;
  }
  auto initialized = manager->Initialize();
  h.Run(35);
  if (initialized.IsFaulted()) {
    try {
      std::rethrow_exception(initialized.Error());
    } catch (const Vell::ArgumentException&) {
      // An instance that yields no ad: the configuration's own error.
    } catch (const std::exception& e) {
      std::fprintf(stderr, "initialisation failed with a foreign error: %s\n", e.what());
      std::abort();
    }
  }
  manager->BannerAd()->SetIsVisible(true);
  auto interstitial = manager->InterstitialAd()->Show();
  h.Run(3);
  auto rewarded = manager->RewardedAd()->Show();
  h.Run(3);
  if (!interstitial.IsCompleted() || !rewarded.IsCompleted()) {
    std::fprintf(stderr, "a show never ended\n");
    std::abort();
  }
  return 0;
}
