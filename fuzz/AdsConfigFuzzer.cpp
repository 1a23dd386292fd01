// The ads configuration text, as the remote configuration could serve it: parsed, its networks started
// against the sandbox host (which answers at once), every format attached and shown once. A bad text
// must fail with one of the configuration's own errors, and nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/core/ArgumentException.h"
#include "vell/core/FormatException.h"
#include "vell/core/KeyNotFoundException.h"

namespace {

struct Harness : fuzzsupport::SandboxLibrary {
  Harness() : SandboxLibrary(fuzzsupport::AdNetworks(R"({"load_latency_ms": 0, "close_after_ms": 0})")) {}

  // Frames of a second each, so Unity Ads' longest time-out passes within the input.
  void Run(int frames) { SandboxLibrary::Run(frames, 1.0); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = fuzzsupport::Instance<Harness>();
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
