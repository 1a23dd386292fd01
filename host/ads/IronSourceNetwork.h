#pragma once

#include "host/ads/SandboxAdNetwork.h"

namespace host {

// IronSource: one interstitial and one rewarded ad for the whole application (their settings go by the
// unit names "interstitial" and "rewarded"), rewarded ads loaded by the network itself, and events
// through fixed tags. Banners are per-unit.
class IronSourceNetwork : public SandboxAdNetwork {
 public:
  static constexpr const char* kInterstitialUnit = "interstitial";
  static constexpr const char* kRewardedUnit = "rewarded";
  static constexpr double kRewardedRetryMs = 2000;

  explicit IronSourceNetwork(SandboxHost& host);

  void Install(MessageRouter& router) override;

 protected:
  void SendLoaded(SandboxAdUnit& unit) override;
  void SendFailedToLoad(SandboxAdUnit& unit, std::int32_t code, const std::string& message) override;
  void SendFailedToShow(SandboxAdUnit& unit, std::int32_t code, const std::string& message) override;
  void SendClicked(SandboxAdUnit& unit) override;
  void SendClosed(SandboxAdUnit& unit, bool watched) override;
  std::pair<std::int32_t, std::int32_t> BannerSize(std::int32_t sizeValue) const override;

 private:
  std::shared_ptr<SandboxAdUnit> Interstitial();
  std::shared_ptr<SandboxAdUnit> Rewarded();
  void LoadRewarded();
};

}  // namespace host
