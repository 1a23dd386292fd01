/*
 * Checks the debugging suite laid over an ads manager, which logs the state of each unit and lets
 * a tester show one by hand. Input is fed as named taps or keys, time is advanced so that the
 * suite can react, and the outcome is read from the log, from the suite's Inspector and from the
 * host's units. The suite either gets a manager directly or asks a Source for the live one, in
 * which case it has no Inspector until that manager exists.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/debug/AdsTestSuite.h"

namespace vell_test {
namespace {

class AdsTestSuiteTest : public AdsFixture {};

TEST_F(AdsTestSuiteTest, TheDebuggerLogsEachChangeOnceAndTheSuiteShowsAUnitByHand) {
  auto manager = std::make_shared<Vell::DefaultAdsManager>(R"({"networks": [{"network": "ad_mob"},
      {"network": "iron_source", "app_id": "k"}], "ads": [
      {"format": "banner", "instance": {"network": "ad_mob", "id": "b"}},
      {"format": "interstitial", "interval": 30, "instance": [{"network": "ad_mob", "id": "i1"},
                                                              {"network": "iron_source", "id": "is"}]}]})");
  auto* suite = Vell::AdsTestSuite::Create(false, true, manager);
  Advance(1.2);
  ASSERT_NE(suite->Inspector(), nullptr);
  // Units are listed in configuration order across formats: b is 0, i1 is 1 and is is 2. The
  // number at the end of a tap name such as AdsShow1 is this index.
  auto& units = suite->Inspector()->Units();
  ASSERT_EQ(units.size(), 3u);
  EXPECT_TRUE(log.Contains("ads: display capper: free"));
  EXPECT_TRUE(log.Contains("ads: networks: ad_mob started iron_source started"));
  EXPECT_TRUE(log.Contains("ads: interstitial: interval free  last result=-"));
  EXPECT_TRUE(log.Contains("ads:     [ad_mob] i1  loaded=yes loading=no showing=no  last load=-  last show=-"));
  EXPECT_TRUE(log.Contains("ads:     [iron_source] is  loaded="));
  const auto linesOf = [this](const std::string& text) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
    return count;
  };
  // The line must still occur once after three more seconds, which shows that state is written on
  // change and not at each refresh.
  Advance(3);
  EXPECT_EQ(linesOf("ads: display capper: free"), 1) << "nothing changed, nothing more written";

  world.input().FeedNamedTap("AdsShow1");
  Advance(0.5);
  EXPECT_EQ(units[1].lastShow, "completed");
  EXPECT_EQ(Unit("ad_mob", "i1")->showRequests, 1);
  EXPECT_TRUE(log.Contains("last show=completed"));
  world.input().FeedNamedTap("AdsShow0");
  Advance(1.1);
  EXPECT_TRUE(Unit("ad_mob", "b")->visible) << "Show toggles a banner";
  EXPECT_TRUE(log.Contains("ads:   [ad_mob] b  loaded=yes  last load=-  last show=visible"));
}

TEST_F(AdsTestSuiteTest, TheSuiteWaitsForTheLiveManagerAndTellsWhyAFormatWasRefused) {
  std::shared_ptr<Vell::DefaultAdsManager> live;
  Vell::AdsTestSuite::Source source;
  // Captures the variable by reference, so assigning live later is enough for the suite to find
  // the manager; live must outlast the suite's use of this source.
  source.manager = [&live] { return live; };
  int shownThroughTheGame = 0;
  source.show = [&shownThroughTheGame](std::shared_ptr<Vell::IFullScreenAd> ad) {
    // Counting here proves that a tap goes through the show function the game supplied and not
    // straight to the ad.
    ++shownThroughTheGame;
    return ad->Show();
  };
  auto* suite = Vell::AdsTestSuite::Create(false, true, source);
  world.input().FeedKey(engine::KeyCode::F2, true);
  Advance(0.5);
  EXPECT_TRUE(suite->Visible());
  EXPECT_EQ(suite->Inspector(), nullptr) << "no manager of its own";
  EXPECT_TRUE(Network("ad_mob").Units().empty());

  live = std::make_shared<Vell::DefaultAdsManager>(R"({"networks": [{"network": "ad_mob"}], "ads": [
      {"format": "rewarded", "instance": {"network": "ad_mob", "id": "r1"}}]})");
  // This refusal happens before the suite sees the manager, yet its reason must still appear in
  // the log afterwards.
  EXPECT_EQ(live->InterstitialAd()->Show().Result(), Vell::AdResult::NotInitialized);
  Advance(0.5);
  ASSERT_NE(suite->Inspector(), nullptr);
  EXPECT_TRUE(log.Contains("ads: interstitial:  last result=not_initialized (refused: not initialised)"));
  // The test never calls Initialize on live, so this single request comes from the suite taking
  // the manager up.
  EXPECT_EQ(Network("ad_mob").InitializeRequests(), 1);

  world.input().FeedNamedTap("AdsShow0");
  Advance(1.5);
  EXPECT_EQ(shownThroughTheGame, 1);
  EXPECT_EQ(suite->Inspector()->Units()[0].lastShow, "completed");
  auto first = live->RewardedAd()->Show();
  EXPECT_EQ(live->RewardedAd()->Show().Result(), Vell::AdResult::Capped) << "the first one holds the slot";
  Advance(0.2);
  EXPECT_TRUE(log.Contains("ads: rewarded: interval free  last result=capped (refused: capped)"));
}

}  // namespace
}  // namespace vell_test
