#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/debug/AdsTestSuite.h"

namespace vell_test {
namespace {

class AdsTestSuiteTest : public AdsFixture {};

TEST_F(AdsTestSuiteTest, TheDebuggerLogsEveryUnitLiveAndTheSuiteShowsAUnitByHand) {
  auto manager = std::make_shared<Vell::DefaultAdsManager>(R"({"networks": [{"network": "ad_mob"},
      {"network": "iron_source", "app_id": "k"}], "ads": [
      {"format": "banner", "instance": {"network": "ad_mob", "id": "b"}},
      {"format": "interstitial", "interval": 30, "instance": [{"network": "ad_mob", "id": "i1"},
                                                              {"network": "iron_source", "id": "is"}]}]})");
  auto* suite = Vell::AdsTestSuite::Create(false, true, manager);
  Advance(1.2);  // the state goes to the log once a second
  ASSERT_NE(suite->Inspector(), nullptr);
  auto& units = suite->Inspector()->Units();
  ASSERT_EQ(units.size(), 3u);
  EXPECT_TRUE(log.Contains("ads: display capper: free"));
  EXPECT_TRUE(log.Contains("ads: interstitial: interval free"));
  EXPECT_TRUE(log.Contains(
      "ads:     [ad_mob] i1  loaded=yes loading=no showing=no  last load=-  last show=-  next load in 29.0 s"));
  EXPECT_TRUE(log.Contains("ads:     [iron_source] is  loaded="));

  world.input().FeedNamedTap("AdsShow1");
  Advance(0.5);
  EXPECT_EQ(units[1].lastShow, "completed");
  EXPECT_EQ(Unit("ad_mob", "i1")->showRequests, 1);
  world.input().FeedNamedTap("AdsShow0");
  Advance(1.1);
  EXPECT_TRUE(Unit("ad_mob", "b")->visible) << "Show toggles a banner";
  EXPECT_TRUE(log.Contains("ads:   [ad_mob] b  loaded=yes  last load=-  last show=visible"));
}

}  // namespace
}  // namespace vell_test
