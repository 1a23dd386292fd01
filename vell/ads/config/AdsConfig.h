#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vell/ads/config/AdConfigManager.h"
#include "vell/ads/config/NetworkConfigManager.h"

namespace Vell::Internal {

// The ads configuration text, parsed: which networks to start and which units each format uses.
class AdsConfig {
 public:
  // Bad JSON, a missing required key or a value of the wrong kind fails with an error naming the field.
  static std::unique_ptr<AdsConfig> Parse(const std::string& text);

  // Starts the networks, one after the other in file order.
  async::Task<void> Initialize() { return _networkManager->Initialize(); }
  // The format's stack; a NullAd when the configuration has no entry for it.
  std::shared_ptr<IAd> CreateAd(AdFormat format) { return _adManager->CreateAd(format); }

  const NetworkConfigManager& Networks() const { return *_networkManager; }

  // "options": {"show_watchdog": seconds}: how long a full-screen show may go without an ending event
  // before it ends as failed (0: never). Whole seconds, 0 or more; other options are left to others.
  static constexpr std::int32_t kDefaultShowWatchdogSeconds = 120;
  std::int32_t ShowWatchdogSeconds() const { return _showWatchdogSeconds; }

 private:
  AdsConfig() = default;
  std::unique_ptr<NetworkConfigManager> _networkManager;
  std::unique_ptr<AdConfigManager> _adManager;
  std::int32_t _showWatchdogSeconds = kDefaultShowWatchdogSeconds;
};

}  // namespace Vell::Internal
