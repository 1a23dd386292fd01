#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "host/SandboxHost.h"
#include "host/ads/SandboxAdNetwork.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/model/AdResult.h"

namespace testsupport {

// Requests over every format and network, one after another with random pauses between them, against
// host faults in every network: unfilled loads, failed shows, rewarded ads closed early and events sent
// twice, or (HostileSettings) events dropped as well. The random sequence is fixed, so a run can be
// repeated and its tallies compared.
class AdsSoak {
 public:
  // The sandbox host's settings.
  static constexpr const char* kFaults = R"({"seed": 11, "networks": {
  "ad_mob": {"defaults": {"fill_rate": 0.7, "load_latency_ms": 40, "show_failure_rate": 0.1, "close_after_ms": 30,
      "duplicate_event_rate": 0.2}},
  "facebook_ads": {"defaults": {"fill_rate": 0.5, "load_latency_ms": 10, "close_after_ms": 50, "watched": false,
      "duplicate_event_rate": 0.3}},
  "iron_source": {"defaults": {"fill_rate": 0.6, "load_latency_ms": 70, "show_failure_rate": 0.2,
      "close_after_ms": 20, "duplicate_event_rate": 0.5}},
  "unity_ads": {"defaults": {"fill_rate": 0.8, "load_latency_ms": 30, "close_after_ms": 10,
      "duplicate_event_rate": 0.2}}}})";

  // The hostile network of the soak: every network drops 30 % of its events, sends half of the rest
  // twice and fails 30 % of its shows; each unit gets its own load and close latencies, and about a
  // third of the rewarded units are closed before the reward. Drawn from `seed`.
  static std::string HostileSettings(std::uint32_t seed) {
    std::mt19937 random(seed);
    auto draw = [&random](int low, int high) {
      return std::to_string(low + static_cast<int>(random() % (high - low)));
    };
    const char* networks[] = {"ad_mob", "facebook_ads", "iron_source", "unity_ads"};
    const char* units[][4] = {
        {"b", "i1", "r1", ""}, {"fb", "fi", "fr", ""}, {"interstitial", "rewarded", "", ""}, {"ui", "ur", "", ""}};
    std::string text = R"({"seed": )" + std::to_string(seed) + R"(, "networks": {)";
    // Each draw is its own statement: the operands of one expression are evaluated in an order each
    // compiler picks, and the soak must face the same network whichever built it.
    for (int n = 0; n < 4; ++n) {
      const std::string initialize = draw(0, 300);
      text += std::string(n ? ", " : "") + "\"" + networks[n] + R"(": {"initialize_latency_ms": )" + initialize +
              R"(, "defaults": {"fill_rate": 0.8, "drop_event_rate": 0.3, "duplicate_event_rate": 0.5,
              "show_failure_rate": 0.3}, "units": {)";
      for (int u = 0; u < 4 && *units[n][u]; ++u) {
        const bool watched = random() % 3 != 0;
        const std::string close = draw(0, 1500);
        const std::string load = draw(0, 400);
        text += std::string(u ? ", " : "") + "\"" + units[n][u] + R"(": {"fill_rate": 0.8, "drop_event_rate": 0.3,
            "duplicate_event_rate": 0.5, "show_failure_rate": 0.3, "load_latency_ms": )" +
                load + R"(, "close_after_ms": )" + close + R"(, "watched": )" + (watched ? "true" : "false") + "}";
      }
      text += "}}";
    }
    return text + "}}";
  }

  // kEveryNetwork with a watchdog short enough for a soak (a lost close holds the slot that long).
  static std::string EveryNetworkWithWatchdog(int seconds) {
    std::string config = kEveryNetwork;
    config.insert(config.find('{') + 1, R"("options": {"show_watchdog": )" + std::to_string(seconds) + "},");
    return config;
  }

  // How many requests a soak makes: `full` in an optimised build, fewer under the sanitizers (whose
  // slow-down would make a CI stage crawl), or GRIMWICK_SOAK_REQUESTS when set.
  static int Requests(int full) {
    if (const char* forced = std::getenv("GRIMWICK_SOAK_REQUESTS")) return std::max(1, std::atoi(forced));
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return full / 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return full / 10;
#endif
#endif
    return full;
  }

  // Whether the game asks for `adId` (a host unit's id) as a rewarded ad under kEveryNetwork. The host
  // counts a watched close of any Unity Ads placement as a reward, since Unity's close says whether the
  // ad was completed, but "ui" is the game's interstitial: its closes pay nothing. (IronSource's host
  // names its rewarded unit by kind.)
  static bool RewardedFormatUnit(const std::string& adId) {
    return adId == "ur" || adId == "r1" || adId == "rewarded" || adId == "fr";
  }

  // The ads manager's configuration.
  static constexpr const char* kEveryNetwork = R"({
  "networks": [{"network": "ad_mob"}, {"network": "facebook_ads"}, {"network": "iron_source", "app_id": "k"},
               {"network": "unity_ads", "app_id": "g", "time_out": 2}],
  "ads": [
    {"format": "banner", "instance": [{"network": "ad_mob", "id": "b"}, {"network": "facebook_ads", "id": "fb"}]},
    {"format": "interstitial", "interval": 1, "instance": [{"network": "ad_mob", "id": "i1"},
        {"network": "iron_source", "id": "is"}, {"network": "facebook_ads", "id": "fi"}, {"network": "unity_ads", "id": "ui"}]},
    {"format": "rewarded", "instance": [{"network": "unity_ads", "id": "ur"}, {"network": "ad_mob", "id": "r1"},
        {"network": "iron_source", "id": "ir"}, {"network": "facebook_ads", "id": "fr"}]}]})";

  // `step(seconds)` lets one frame of that length pass once the host has sent what is due.
  // False when a request was still open after `framesPerRequest` frames of 0.02 s; Unresolved names it.
  template <class Step>
  bool Run(Vell::DefaultAdsManager& manager, int requests, int framesPerRequest, Step step) {
    for (int i = 0; i < requests; ++i) {
      bool rewarded = _random() % 2 == 0;
      if (_random() % 5 == 0) manager.BannerAd()->SetIsVisible(_random() % 2 == 0);
      auto show = rewarded ? manager.RewardedAd()->Show() : manager.InterstitialAd()->Show();
      for (int frame = 0; frame < framesPerRequest && !show.IsCompleted(); ++frame) step(0.02);
      if (!show.IsCompleted()) {
        _unresolved = i;
        return false;
      }
      ++_results[static_cast<std::size_t>(show.Result())];
      if (rewarded && show.Result() == Vell::AdResult::Completed) ++_rewardsPaid;
      for (int pause = static_cast<int>(_random() % 8); pause > 0; --pause) step(0.2);
    }
    return true;
  }

  int Count(Vell::AdResult result) const { return _results[static_cast<std::size_t>(result)]; }
  // Rewarded requests that completed: what the game paid out.
  int RewardsPaid() const { return _rewardsPaid; }
  int Unresolved() const { return _unresolved; }

  // Rewarded closes the host saw watched to the end, over the units kEveryNetwork's rewarded format
  // lists.
  static int RewardsEarned(host::SandboxHost& host) {
    int earned = 0;
    for (const auto& network : host.AdNetworks()) {
      for (const auto& unit : network->Units()) earned += RewardedFormatUnit(unit->adId) ? unit->rewardsEarned : 0;
    }
    return earned;
  }
  // Those whose close event left the host: what the library could hear.
  static int RewardsDelivered(host::SandboxHost& host) {
    int delivered = 0;
    for (const auto& network : host.AdNetworks()) {
      for (const auto& unit : network->Units()) delivered += RewardedFormatUnit(unit->adId) ? unit->rewardsDelivered : 0;
    }
    return delivered;
  }

 private:
  std::mt19937 _random{5};
  std::array<int, 8> _results{};
  int _rewardsPaid = 0;
  int _unresolved = -1;
};

}  // namespace testsupport
