#pragma once

#include <cstdint>
#include <string>

namespace host {

// One ad unit a simulated network created, as the host sees it. Main thread only.
struct SandboxAdUnit {
  std::string network;  // configuration string, e.g. "ad_mob"
  std::string kind;     // "banner", "app_open", "interstitial", "rewarded_interstitial", "rewarded"
  std::string adId;
  bool rewarded = false;

  bool loading = false;
  bool loaded = false;
  bool showing = false;
  int loadRequests = 0;
  int showRequests = 0;
  int rewardsEarned = 0;     // rewarded closes that were watched to the end
  int rewardsDelivered = 0;  // those of them whose close event was sent (not dropped)

  // Banners: where the library placed it (top-left corner, pixels, y down) and whether it shows.
  bool visible = false;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  bool IsBanner() const { return kind == "banner"; }
};

}  // namespace host
