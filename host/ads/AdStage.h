#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "async/InlineFunction.h"
#include "host/ads/SandboxAdUnit.h"

namespace host {

// What the sandbox networks put on screen: at most one full-screen ad, and every banner. The overlay
// draws it and turns the person's taps into closes and clicks; headless runs close ads by the settings.
// Main thread only.
class AdStage {
 public:
  struct FullScreen {
    std::shared_ptr<SandboxAdUnit> unit;
    double startedMs = 0;      // on the run's clock
    double rewardAfterMs = 0;  // rewarded: watching this long earns the reward
    // Kept in place, as the ad on screen is: a show allocates nothing here.
    async::InlineFunction<void(bool watched)> close;
    async::InlineFunction<void()> click;
  };

  bool Busy() const { return _showing.has_value(); }
  const FullScreen* Showing() const { return _showing ? &*_showing : nullptr; }
  void Begin(FullScreen ad) { _showing.emplace(std::move(ad)); }
  // Ends the ad on screen (if any) and reports the close; `watched` decides a rewarded ad's reward.
  void Close(bool watched);
  // The person closes the ad: rewarded ads pay only once watched long enough. Returns false if none.
  bool CloseNow(double nowMs);
  void Click();

  void AddBanner(std::shared_ptr<SandboxAdUnit> unit) { _banners.push_back(std::move(unit)); }
  const std::vector<std::shared_ptr<SandboxAdUnit>>& Banners() const { return _banners; }

 private:
  std::optional<FullScreen> _showing;
  std::vector<std::shared_ptr<SandboxAdUnit>> _banners;
};

}  // namespace host
