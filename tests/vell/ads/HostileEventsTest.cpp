#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/ads/AdStage.h"
#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/MediationManager.h"

namespace vell_test {
namespace {

using Vell::AdResult;
using Vell::DefaultAdsManager;

// Events a real network loses, repeats or sends late: the display slot every network shares must come
// free, and an event may only end the show it belongs to.
class HostileEventsTest : public AdsFixture {
 protected:
  // `options` is the configuration's "options" object, if any.
  std::unique_ptr<DefaultAdsManager> Manager(const std::string& options = "") {
    std::string config = R"({"networks": [{"network": "ad_mob"}],)";
    if (!options.empty()) config += R"("options": )" + options + ",";
    config += R"("ads": [
        {"format": "interstitial", "instance": {"network": "ad_mob", "id": "inter-1"}},
        {"format": "rewarded", "instance": [{"network": "ad_mob", "id": "a"}, {"network": "ad_mob", "id": "b"}]}]})";
    auto manager = std::make_unique<DefaultAdsManager>(config, analytics);
    Await(manager->Initialize());
    Advance(0.2);  // the first loads
    return manager;
  }
  // An event from the host as the network would send it, for a unit of the rewarded waterfall.
  void HostSends(const std::string& infix, const std::string& id, const std::string& message) {
    Host().PostEvent("AdMobRewardedAd" + infix + id, message);
  }
};

// The host keeps the ad up until a person closes it, and no person comes: as if the close was lost.
constexpr const char* kNeverCloses = R"({"networks": {"ad_mob": {"initialize_latency_ms": 0,
    "defaults": {"load_latency_ms": 0}}}})";

TEST_F(HostileEventsTest, AShowThatHearsNoEndIsEndedByTheWatchdogAndFreesTheSlot) {
  Restart(kNeverCloses, true, true);
  auto manager = Manager(R"({"show_watchdog": 5})");
  auto show = manager->InterstitialAd()->Show();
  Advance(4.5, 0.25);
  EXPECT_FALSE(show.IsCompleted());
  EXPECT_EQ(manager->RewardedAd()->Show().Result(), AdResult::Capped) << "the slot is held meanwhile";
  Advance(1, 0.25);
  ASSERT_TRUE(show.IsCompleted());
  EXPECT_EQ(show.Result(), AdResult::Failed);
  EXPECT_TRUE(log.Contains("vellkit: show watchdog: [ad_mob] inter-1 heard no end in 5 s: ended as failed"));

  Host().Stage().Close(true);  // the person closes it after all: a close for a show that is over
  Advance(0.3);
  auto next = manager->RewardedAd()->Show();
  Advance(0.5);
  EXPECT_EQ(Unit("ad_mob", "a")->showRequests, 1) << "the next request reaches a network";
  EXPECT_FALSE(next.IsCompleted());
}

TEST_F(HostileEventsTest, TheWatchdogWaitsTwoMinutesByDefaultAndZeroTurnsItOff) {
  struct Case {
    const char* options;
    double waitSeconds;
    bool ended;
  };
  for (const Case& c : {Case{"", 119, false}, Case{"", 121, true}, Case{R"({"show_watchdog": 0})", 600, false}}) {
    SCOPED_TRACE(std::string("options ") + c.options + " after " + std::to_string(c.waitSeconds) + " s");
    Restart(kNeverCloses, true, true);
    auto manager = Manager(c.options);
    auto show = manager->InterstitialAd()->Show();
    Advance(c.waitSeconds, 0.5);
    EXPECT_EQ(show.IsCompleted(), c.ended);
    Host().Stage().Close(true);
    Advance(0.5);
    EXPECT_TRUE(show.IsCompleted());
  }
}

TEST_F(HostileEventsTest, LateEventsOfAUnitTheWaterfallLeftNeverEndTheNextUnitsShow) {
  Restart(R"({"networks": {"ad_mob": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0,
      "close_after_ms": 1000}, "units": {"a": {"show_failure_rate": 1}}}}})");
  auto manager = Manager();
  auto show = manager->RewardedAd()->Show();
  Advance(0.4);  // a failed to show, b is on screen
  ASSERT_EQ(Unit("ad_mob", "b")->showRequests, 1);
  HostSends("_onClosed_", "a", "true");
  HostSends("_onFailedToShow_", "a", R"({"code": 4, "message": "late"})");
  Advance(0.2);
  EXPECT_FALSE(show.IsCompleted()) << "b is still on screen";
  EXPECT_TRUE(log.Contains("vellkit: OnClosed of [ad_mob] a ignored: not the ad on screen"));
  EXPECT_TRUE(log.Contains("vellkit: OnFailedToShow of [ad_mob] a ignored: not the ad on screen"));
  EXPECT_EQ(Await(show), AdResult::Completed) << "b's own close, watched";
}

TEST_F(HostileEventsTest, ALateCloseOfACancelledShowPaysNothingInTheNextShow) {
  Restart(R"({"networks": {"ad_mob": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0,
      "close_after_ms": 1000, "watched": false}}}})");
  auto manager = Manager();
  EXPECT_EQ(Await(manager->RewardedAd()->Show()), AdResult::Canceled);  // a, closed early
  Advance(0.5);
  auto next = manager->RewardedAd()->Show();
  Advance(0.3);
  HostSends("_onClosed_", "a", "true");  // a's close again, now saying watched, while the next one runs
  Advance(0.1);
  EXPECT_FALSE(next.IsCompleted());
  EXPECT_EQ(Await(next), AdResult::Canceled);
}

TEST_F(HostileEventsTest, ALoadWhoseAnswerIsLostEndsUnfilledAfterThirtySecondsAndTheUnitLoadsAgain) {
  Restart(R"({"networks": {"ad_mob": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0},
      "units": {"inter-1": {"drop_event_rate": 1}}}}})");
  auto manager = Manager();
  EXPECT_FALSE(manager->InterstitialAd()->IsLoaded());
  Advance(29, 0.5);
  EXPECT_EQ(Unit("ad_mob", "inter-1")->loadRequests, 1);
  Advance(1.5, 0.5);
  EXPECT_TRUE(log.Contains("vellkit: DefaultFullScreenAd: load of AdMobInterstitialAd id = inter-1 heard nothing"));
  EXPECT_EQ(Await(manager->InterstitialAd()->Show()), AdResult::NotLoaded);
  EXPECT_EQ(Unit("ad_mob", "inter-1")->loadRequests, 2) << "the show asked for a new load";
}

TEST_F(HostileEventsTest, TheWatchdogOptionMustBeAWholeNumberOfZeroOrMore) {
  const std::string head = R"({"options": {"show_watchdog": )";
  for (const char* value : {"-1", "\"120\"", "1.5", "null", "4294967296"}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(DefaultAdsManager(head + value + "}}", analytics), std::exception);
  }
  EXPECT_THROW(DefaultAdsManager(R"({"options": [1]})", analytics), std::exception);
  EXPECT_NO_THROW(DefaultAdsManager(R"({"options": {"show_watchdog": 30, "something_else": true}})", analytics));
  EXPECT_EQ(Vell::MediationManager::Instance().ShowWatchdogMs(), 30000);
}

}  // namespace
}  // namespace vell_test
