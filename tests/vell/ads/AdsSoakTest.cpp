#include <gtest/gtest.h>

#include <random>

#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/DefaultAdsManager.h"

namespace vell_test {
namespace {

using Vell::AdResult;

// Host faults in every network: unfilled loads, failed shows, rewarded ads closed early and events
// sent twice. (A dropped close would hold the one display slot for good, as on a phone; not simulated.)
constexpr const char* kFaults = R"({"seed": 11, "networks": {
  "ad_mob": {"initialize_latency_ms": 20, "defaults": {"fill_rate": 0.7, "load_latency_ms": 40,
      "show_failure_rate": 0.1, "close_after_ms": 30, "watched": true, "duplicate_event_rate": 0.2}},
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

// Requests over every format and network, with random host faults and random pauses between them:
// every request resolves and a reward is paid only for a rewarded close the host says was watched.
class AdsSoakTest : public AdsFixture {};

TEST_F(AdsSoakTest, EveryRequestResolvesAndNoRewardIsPaidTwice) {
  constexpr int kRequests = 400;
  Restart(kFaults);
  Vell::DefaultAdsManager manager(kEveryNetwork, analytics);
  ASSERT_TRUE(Await(manager.Initialize()));
  std::mt19937 random(5);
  int rewardsPaid = 0;
  int results[8] = {};
  for (int i = 0; i < kRequests; ++i) {
    bool rewarded = random() % 2 == 0;
    if (random() % 5 == 0) manager.BannerAd()->SetIsVisible(random() % 2 == 0);
    auto show = rewarded ? manager.RewardedAd()->Show() : manager.InterstitialAd()->Show();
    for (int frame = 0; frame < 2000 && !show.IsCompleted(); ++frame) Step(0.02);
    ASSERT_TRUE(show.IsCompleted()) << "request " << i << " never resolved";
    AdResult result = show.Result();
    ++results[static_cast<int>(result)];
    if (rewarded && result == AdResult::Completed) ++rewardsPaid;
    Advance(0.04 * static_cast<double>(random() % 40), 0.2);
  }
  int rewardsEarned = 0;
  for (const auto& network : Host().AdNetworks()) {
    for (const auto& unit : network->Units()) rewardsEarned += unit->rewardsEarned;
  }
  EXPECT_GT(rewardsPaid, 0);
  EXPECT_LE(rewardsPaid, rewardsEarned) << "a reward paid without a watched close";
  EXPECT_EQ(analytics->events.size(), static_cast<std::size_t>(kRequests)) << "every request reported once";
  EXPECT_GT(results[static_cast<int>(AdResult::Completed)], 0);
  EXPECT_GT(results[static_cast<int>(AdResult::Canceled)] + results[static_cast<int>(AdResult::Failed)] +
                results[static_cast<int>(AdResult::NotLoaded)] + results[static_cast<int>(AdResult::Capped)],
            0);
}

}  // namespace
}  // namespace vell_test
