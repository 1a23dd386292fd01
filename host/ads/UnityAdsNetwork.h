#pragma once

#include "host/ads/SandboxAdNetwork.h"

namespace host {

// Unity Ads: placements by id, loaded and shown through the same calls for every kind, and three
// plugin-wide events that carry the placement id. Banners are per-unit.
class UnityAdsNetwork : public SandboxAdNetwork {
 public:
  explicit UnityAdsNetwork(SandboxHost& host);

  void Install(MessageRouter& router) override;

 protected:
  void SendLoaded(SandboxAdUnit& unit) override;
  void SendFailedToLoad(SandboxAdUnit& unit, std::int32_t code, const std::string& message) override;
  void SendFailedToShow(SandboxAdUnit& unit, std::int32_t code, const std::string& message) override;
  void SendClicked(SandboxAdUnit& unit) override;
  void SendClosed(SandboxAdUnit& unit, bool watched) override;

 private:
  // The placement of that id, made on first mention.
  std::shared_ptr<SandboxAdUnit> Placement(const std::string& adId);
};

}  // namespace host
