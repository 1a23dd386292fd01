#include <gtest/gtest.h>

#include "tests/support/AdsSoak.h"
#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/DefaultAdsManager.h"

namespace vell_test {
namespace {

using testsupport::AdsSoak;
using Vell::AdResult;

// Every request resolves and a reward is paid only for a rewarded close the host says was watched.
class AdsSoakTest : public AdsFixture {};

TEST_F(AdsSoakTest, EveryRequestResolvesAndNoRewardIsPaidTwice) {
  constexpr int kRequests = 400;
  // Must come before the manager is built, because it resets the mediation and replaces the host.
  Restart(AdsSoak::kFaults);
  Vell::DefaultAdsManager manager(AdsSoak::kEveryNetwork, analytics);
  ASSERT_TRUE(Await(manager.Initialize()));
  AdsSoak soak;
  // 2000 frames of 0.02 s give each request 40 s of the run's clock.
  ASSERT_TRUE(soak.Run(manager, kRequests, 2000, [this](double seconds) { Step(seconds); }))
      << "request " << soak.Unresolved() << " never resolved";
  EXPECT_GT(soak.RewardsPaid(), 0);
  // Only an upper bound: one payment too many breaks it, a watched close without payment does not.
  EXPECT_LE(soak.RewardsPaid(), AdsSoak::RewardsEarned(Host())) << "a reward paid without a watched close";
  EXPECT_EQ(analytics->events.size(), static_cast<std::size_t>(kRequests)) << "every request reported once";
  EXPECT_GT(soak.Count(AdResult::Completed), 0);
  EXPECT_GT(soak.Count(AdResult::Canceled) + soak.Count(AdResult::Failed) + soak.Count(AdResult::NotLoaded) +
                soak.Count(AdResult::Capped),
            0);
}

// The hostile network: a third of the events lost, half of the rest doubled, a third of the shows
// failing. Each lost close is ended by the watchdog; a reward is paid exactly for each watched close
// that reached the library.
TEST_F(AdsSoakTest, UnderLostEventsEveryRequestIsAnsweredAndEachDeliveredRewardIsPaidOnce) {
  const int requests = AdsSoak::Requests(10000);
  Restart(AdsSoak::HostileSettings(23));
  Vell::DefaultAdsManager manager(AdsSoak::EveryNetworkWithWatchdog(3), analytics);
  ASSERT_TRUE(Await(manager.Initialize(), 3000));
  AdsSoak soak;
  ASSERT_TRUE(soak.Run(manager, requests, 2000, [this](double seconds) { Step(seconds); }))
      << "request " << soak.Unresolved() << " never resolved";
  EXPECT_EQ(soak.RewardsPaid(), AdsSoak::RewardsDelivered(Host()));
  EXPECT_GT(soak.RewardsPaid(), requests / 20);
  EXPECT_GT(soak.Count(AdResult::Canceled), 0);
  EXPECT_EQ(analytics->events.size(), static_cast<std::size_t>(requests));
  EXPECT_TRUE(log.Contains("heard no end in 3 s: ended as failed")) << "closes were lost";
}

}  // namespace
}  // namespace vell_test
