/*
 * Operates AdsTestSuite as a person would, with fed taps and a key press, and reads the effect
 * from its inspector, the console and the host's units. One test hands the suite a ready manager;
 * the other lets it build its own once it is opened.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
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
  // Only the start of the line is matched, which leaves open how far this unit's load has got.
  EXPECT_TRUE(log.Contains("ads:     [iron_source] is  loaded="));

  // The number in the tap's name is the unit's index in Units(): 1 is i1, and 0 is the banner b.
  world.input().FeedNamedTap("AdsShow1");
  Advance(0.5);
  EXPECT_EQ(units[1].lastShow, "completed");
  EXPECT_EQ(Unit("ad_mob", "i1")->showRequests, 1);
  world.input().FeedNamedTap("AdsShow0");
  // Longer than a second, so the once-a-second state is logged again after the tap.
  Advance(1.1);
  EXPECT_TRUE(Unit("ad_mob", "b")->visible) << "Show toggles a banner";
  EXPECT_TRUE(log.Contains("ads:   [ad_mob] b  loaded=yes  last load=-  last show=visible"));
}

TEST_F(AdsTestSuiteTest, F2OpensTheSuiteWhichThenBuildsItsManagerFromTheShippedConfiguration) {
  // Restores the content folder in its destructor, so a failed ASSERT that returns early does not
  // leave it changed for later tests. The saved member is initialised before the constructor body
  // sets the new folder.
  struct ContentRoot {
    std::string saved = engine::Resources::ContentRoot();
    ContentRoot() { engine::Resources::SetContentRoot(GRIMWICK_CONTENT_DIR); }
    ~ContentRoot() { engine::Resources::SetContentRoot(saved); }
  } shipped;
  auto* suite = Vell::AdsTestSuite::Create(false, false);
  Advance(0.1);
  EXPECT_EQ(suite->Inspector(), nullptr) << "closed, it starts nothing";
  world.input().FeedKey(engine::KeyCode::F2, true);
  Advance(0.1);
  EXPECT_TRUE(suite->Visible());
  ASSERT_NE(suite->Inspector(), nullptr);
  // 24 frames of half a second.
  Advance(12, 0.5);  // the shipped configuration waits up to 10 s for Unity Ads
  EXPECT_EQ(suite->Inspector()->Units().size(), 11u);
}

}  // namespace
}  // namespace vell_test
