#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    std::function<void(bool watched)> close;
    std::function<void()> click;
  };

  bool Busy() const { return _showing != nullptr; }
  const FullScreen* Showing() const { return _showing.get(); }
  void Begin(FullScreen ad) { _showing = std::make_unique<FullScreen>(std::move(ad)); }
  // Ends the ad on screen (if any) and reports the close; `watched` decides a rewarded ad's reward.
  void Close(bool watched);
  // The person closes the ad: rewarded ads pay only once watched long enough. Returns false if none.
  bool CloseNow(double nowMs);
  void Click();

  void AddBanner(std::shared_ptr<SandboxAdUnit> unit) { _banners.push_back(std::move(unit)); }
  const std::vector<std::shared_ptr<SandboxAdUnit>>& Banners() const { return _banners; }

 private:
  std::unique_ptr<FullScreen> _showing;
  std::vector<std::shared_ptr<SandboxAdUnit>> _banners;
};

}  // namespace host
