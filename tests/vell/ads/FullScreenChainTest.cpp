/*
 * Checks the layers that carry a full-screen show, from analytics through the lazy layer and
 * GenericAd down to a network unit or a waterfall of them. Each layer may answer by itself: the
 * lazy layer when nothing is attached or the display cap holds, GenericAd when its interval is
 * running, the unit when it is not loaded. The tests therefore compare the AdResult with the
 * host's request counts, to see how far a call got. Time matters throughout, since the display
 * cap, the interval and the 30 s load throttle overlap, and steps are chosen to pass one and not
 * another.
 */
#include <gtest/gtest.h>

#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/fullscreen/AnalyticsFullScreenAd.h"
#include "vell/ads/fullscreen/GenericAd.h"
#include "vell/ads/fullscreen/LazyFullScreenAd.h"
#include "vell/ads/fullscreen/MultiFullScreenAd.h"
#include "vell/ads/model/Capper.h"
#include "vell/ads/null/NullFullScreenAd.h"
#include "vell/ads/plugins/AdMob/IAdMob.h"
#include "vell/core/PluginManager.h"

namespace vell_test {
namespace {

using Vell::AdFormat;
using Vell::AdResult;
using Vell::IFullScreenAd;
using namespace Vell::Internal;

// Seconds. Tests step by 0.12 or more where they must be clear of it, and it is far shorter than
// the intervals of 30 s, so the two limits can be told apart.
constexpr float kDisplayCap = 0.1f;

class FullScreenChainTest : public AdsFixture {
 protected:
  std::shared_ptr<Vell::IAdMob> AdMob() { return Vell::PluginManager::CreatePlugin<Vell::IAdMob>(); }

  // The stack the ads manager builds for one format, over `inner`.
  std::shared_ptr<IFullScreenAd> Stack(std::shared_ptr<IFullScreenAd> inner, float interval,
                                       AdFormat format = AdFormat::Interstitial) {
    // Two limits sit in different layers: the lazy layer uses the capper shared by the whole
    // fixture, while the interval belongs to this one GenericAd.
    auto lazy = std::make_shared<LazyFullScreenAd>(displayCapper);
    // Attaching starts the first load, so a test calls SettleLoads between building the stack and
    // showing.
    lazy->SetAd(std::make_shared<GenericAd>(std::move(inner), interval));
    // Analytics is outermost so that answers given by the lazy layer, such as NotInitialized, are
    // reported as well as real shows.
    return std::make_shared<AnalyticsFullScreenAd>(lazy, analytics, format);
  }

  // Lets the first load that attaching started come back.
  void SettleLoads() { Advance(0.1); }

  // Lives as long as the fixture object, so it survives a Restart inside a test and a cap from an
  // earlier show can reach the next host.
  std::shared_ptr<Capper> displayCapper = std::make_shared<Capper>(kDisplayCap);
};

TEST_F(FullScreenChainTest, AnInterstitialLoadsShowsAndIsReportedOnce) {
  auto unit = AdMob()->CreateInterstitialAd("inter-1");
  ASSERT_NE(unit, nullptr);
  std::vector<std::string> loads;
  Vell::AdObserver observer;
  observer.OnLoadResult = [&](const Vell::AdLoadResult& r) { loads.push_back(r.Network + (r.Result ? " ok" : " no")); };
  auto ad = Stack(unit, 0);
  // The load is already under way here, but its answer arrives with a later frame, so an observer
  // added now still hears it.
  unit->AddObserver(observer);
  SettleLoads();
  EXPECT_EQ(loads, std::vector<std::string>{"ad_mob ok"});
  EXPECT_TRUE(ad->IsLoaded());

  EXPECT_EQ(Await(ad->Show()), AdResult::Completed);
  EXPECT_EQ(analytics->events, std::vector<std::string>{"vell_ad format=interstitial result=completed"});
  EXPECT_EQ(Unit("ad_mob", "inter-1")->showRequests, 1);
  EXPECT_TRUE(
      log.Contains("vellkit: DefaultFullScreenAd: Show: prefix = AdMobInterstitialAd id = inter-1 displaying = False"));
}

TEST_F(FullScreenChainTest, AnswersGivenAtOnceReachTheCallerInTheSameCall) {
  // No ad is attached to this lazy layer, which is the state before initialisation.
  auto lazy = std::make_shared<LazyFullScreenAd>(displayCapper);
  auto ad = std::make_shared<AnalyticsFullScreenAd>(lazy, analytics, AdFormat::Rewarded);
  auto notInitialized = ad->Show();
  ASSERT_TRUE(notInitialized.IsCompleted());
  EXPECT_EQ(notInitialized.Result(), AdResult::NotInitialized);
  EXPECT_EQ(analytics->events, std::vector<std::string>{"vell_ad format=rewarded result=not_initialized"});

  auto nullAd = std::make_shared<Vell::NullFullScreenAd>();
  auto failed = nullAd->Show();
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_EQ(failed.Result(), AdResult::Failed);
  auto notLoaded = nullAd->Load();
  ASSERT_TRUE(notLoaded.IsCompleted());
  EXPECT_FALSE(notLoaded.Result());
}

TEST_F(FullScreenChainTest, TwoShowsInOneFrameTheSecondIsCappedWithoutTouchingTheNetwork) {
  auto ad = Stack(AdMob()->CreateInterstitialAd("inter-1"), 0);
  SettleLoads();
  auto first = ad->Show();
  // No frame runs between the two calls, so the first show is still open and holds the shared
  // capper.
  auto second = ad->Show();
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(second.Result(), AdResult::Capped);
  EXPECT_EQ(Await(first), AdResult::Completed);
  EXPECT_EQ(Unit("ad_mob", "inter-1")->showRequests, 1);
}

TEST_F(FullScreenChainTest, ARewardedShowRightAfterACompletedOneIsCappedForATenthOfASecond) {
  auto ad = Stack(AdMob()->CreateRewardedAd("reward-1"), 0, AdFormat::Rewarded);
  SettleLoads();
  EXPECT_EQ(Await(ad->Show()), AdResult::Completed);
  auto again = ad->Show();
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.Result(), AdResult::Capped);
  Advance(0.12);
  // Past the display capper; the unit's 30 s load throttle has held its reload back.
  EXPECT_EQ(Await(ad->Show()), AdResult::NotLoaded);
}

TEST_F(FullScreenChainTest, WithoutConnectionTheShowSaysNoInternetAndStillStartsALoad) {
  // Offline is what the library is told about the connection; the simulated network goes on
  // filling requests, which is why the unit ends up loaded below.
  Restart(kInstant, /*online=*/false);
  auto unit = AdMob()->CreateInterstitialAd("inter-1");
  auto generic = std::make_shared<GenericAd>(unit, 0);
  // Not attached through the lazy layer, so nothing has loaded yet.
  EXPECT_EQ(Await(generic->Show()), AdResult::NoInternet);
  EXPECT_EQ(Unit("ad_mob", "inter-1")->loadRequests, 1);
  EXPECT_TRUE(unit->IsLoaded()) << "the load went on while the show gave up";
}

TEST_F(FullScreenChainTest, TheWaterfallShowsTheFirstLoadedUnitAndReloadsTheOthers) {
  // A fill rate of 0 means the first unit never gets an ad, so the waterfall has to pass over it
  // to the second.
  Restart(R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0, "close_after_ms": 0},
      "units": {"first": {"fill_rate": 0}}}}})");
  auto admob = AdMob();
  auto multi = std::make_shared<MultiFullScreenAd>();
  for (const char* id : {"first", "second", "third"}) multi->AddItem(admob->CreateInterstitialAd(id));
  auto ad = Stack(multi, 0);
  SettleLoads();
  EXPECT_FALSE(multi->Items()[0]->IsLoaded());
  EXPECT_TRUE(multi->Items()[1]->IsLoaded());
  // The count is remembered instead of assumed, since the checks below are only about how it
  // changes.
  int firstLoads = Unit("ad_mob", "first")->loadRequests;

  EXPECT_EQ(Await(ad->Show()), AdResult::Completed);
  EXPECT_EQ(Unit("ad_mob", "first")->showRequests, 0) << "the guard answered for the unloaded unit";
  EXPECT_EQ(Unit("ad_mob", "second")->showRequests, 1);
  EXPECT_EQ(Unit("ad_mob", "third")->showRequests, 0);
  // The first unit's throttle is still running, so only the consumed second unit asked the host again.
  Advance(0.1);
  EXPECT_EQ(Unit("ad_mob", "first")->loadRequests, firstLoads);
  EXPECT_EQ(Unit("ad_mob", "second")->loadRequests, 1) << "its own 30 s throttle holds the reload back";
  // Takes both throttles past their 30 s, so from here on only the lack of a request keeps the
  // units from loading.
  Advance(30, 0.25);
  EXPECT_FALSE(ad->IsLoaded() && Unit("ad_mob", "second")->loaded) << "nothing reloads without a request";
  // One Load on the waterfall reaches the units that have nothing loaded: the first, which had no
  // fill, and the second, whose ad was used up.
  auto reload = multi->Load();
  Await(reload);
  EXPECT_EQ(Unit("ad_mob", "first")->loadRequests, firstLoads + 1);
  EXPECT_EQ(Unit("ad_mob", "second")->loadRequests, 2);
}

TEST_F(FullScreenChainTest, ALoadTenSecondsAfterTheLastOneYieldsFalseAtOnceAndSendsNothing) {
  Restart(R"({"networks": {"ad_mob": {"defaults": {"fill_rate": 0, "load_latency_ms": 0}}}})");
  auto unit = AdMob()->CreateInterstitialAd("inter-1");
  EXPECT_FALSE(Await(unit->Load()));
  Advance(10, 0.25);
  auto throttled = unit->Load();
  // Completed without a frame in between, so the throttle answered by itself and the host was not
  // asked.
  ASSERT_TRUE(throttled.IsCompleted());
  EXPECT_FALSE(throttled.Result());
  EXPECT_EQ(Unit("ad_mob", "inter-1")->loadRequests, 1);
  // Brings the time since the first request to 30.5 s. Only 20.5 s have passed since the refused
  // call, so this also shows that a throttled call does not restart the 30 s.
  Advance(20.5, 0.25);
  EXPECT_FALSE(Await(unit->Load()));
  EXPECT_EQ(Unit("ad_mob", "inter-1")->loadRequests, 2) << "after 30 s the unit may ask again";
}

TEST_F(FullScreenChainTest, AfterACompletedInterstitialWithAnIntervalOf30SecondsShowsAreCapped) {
  auto ad = Stack(AdMob()->CreateInterstitialAd("inter-1"), 30);
  SettleLoads();
  EXPECT_EQ(Await(ad->Show()), AdResult::Completed);
  // At 29 s the 0.1 s display cap is long over, so Capped can only come from the 30 s interval.
  Advance(29, 0.25);
  EXPECT_EQ(Await(ad->Show()), AdResult::Capped);
  Advance(1.5, 0.25);
  // At 30.5 s the interval has ended. What the show gives now depends on whether the unit has an
  // ad again, so only Capped is ruled out.
  EXPECT_NE(Await(ad->Show()), AdResult::Capped);
}

TEST_F(FullScreenChainTest, CloseMessagesReadPerKind) {
  struct Case {
    const char* settings;
    bool rewarded;
    AdResult expected;
  };
  // The watched flag decides the result of a rewarded ad only: false gives Canceled and true gives
  // Completed. An interstitial closed with watched false still counts as Completed.
  const Case cases[] = {
      {R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0, "close_after_ms": 0, "watched": false}}}})", true,
       AdResult::Canceled},
      {R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0, "close_after_ms": 0, "watched": true}}}})", true,
       AdResult::Completed},
      {R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0, "close_after_ms": 0, "watched": false}}}})",
       false, AdResult::Completed},
  };
  for (const auto& c : cases) {
    Restart(c.settings);
    auto admob = AdMob();
    auto unit = c.rewarded ? admob->CreateRewardedAd("unit") : admob->CreateInterstitialAd("unit");
    auto ad = Stack(unit, 0);
    SettleLoads();
    // Past the shared display capper of the case before: six frames land on its 0.1 s boundary, on
    // one side or the other as the clock's rounding goes.
    Advance(kDisplayCap);
    EXPECT_EQ(Await(ad->Show()), c.expected) << c.settings << " rewarded=" << c.rewarded;
  }
}

TEST_F(FullScreenChainTest, ARepeatedCloseEventPaysOnceAndLeavesTheNextShowAlone) {
  // A duplicate rate of 1 makes the host repeat its events, so the close arrives twice for one
  // show.
  Restart(R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0, "close_after_ms": 0,
      "duplicate_event_rate": 1}}}})");
  auto ad = Stack(AdMob()->CreateRewardedAd("reward-1"), 0, AdFormat::Rewarded);
  SettleLoads();
  EXPECT_EQ(Await(ad->Show()), AdResult::Completed);
  // Gives the repeated close time to arrive; checking at once could pass before it was delivered.
  Advance(0.2);
  EXPECT_EQ(analytics->events.size(), 1u);
  // The flag is False for a close that finds no show running, which is how the repeat is
  // recognised and kept from paying again.
  EXPECT_TRUE(log.Contains("DefaultFullScreenAd: OnClosed: prefix = AdMobRewardedAd id = reward-1 displaying = False"));
}

TEST_F(FullScreenChainTest, AFailureToShowEndsTheShowWithFailedAndTheUnitReloads) {
  Restart(R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0, "show_failure_rate": 1}}}})");
  auto ad = Stack(AdMob()->CreateInterstitialAd("inter-1"), 30);
  SettleLoads();
  EXPECT_EQ(Await(ad->Show()), AdResult::Failed);
  // Passes the display cap but not the 30 s interval, so an interval started by the failed show
  // would turn the next answer into Capped.
  Advance(0.12);
  EXPECT_EQ(Await(ad->Show()), AdResult::NotLoaded) << "only a completed show starts the 30 s interval";
}

TEST_F(FullScreenChainTest, AnErrorCodeThatIsNotAnIntegerFailsThatDeliveryOnly) {
  // With a latency of 100 s the host's own answer stays out of the way, and only the events posted
  // by hand can end the load.
  Restart(R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 100000}}}})");
  auto unit = AdMob()->CreateInterstitialAd("inter-1");
  auto load = unit->Load();
  // The code is a string here. The event is dropped as a whole, so the load stays pending and can
  // still be ended by the well-formed event that follows.
  Host().PostEvent("AdMobInterstitialAd_onFailedToLoad_inter-1", R"({"code": "3", "message": "no"})");
  Advance(0.1);
  EXPECT_FALSE(load.IsCompleted());
  Host().PostEvent("AdMobInterstitialAd_onFailedToLoad_inter-1", R"({"code": 3, "message": "No fill."})");
  EXPECT_FALSE(Await(load));
}

TEST(AdModelTest, AnalyticsStringsMapOneToOneAndAnythingElseIsNull) {
  // Plain integers are cast to the enum, so the table also fixes the numeric values: reordering
  // AdResult would fail here. 8 and -1 lie outside the named results and must fall back to "null".
  const std::pair<int, const char*> results[] = {
      {0, "failed"},         {1, "canceled"}, {2, "completed"},   {3, "not_initialized"},
      {4, "not_configured"}, {5, "capped"},   {6, "no_internet"}, {7, "not_loaded"},
      {8, "null"},           {-1, "null"}};
  for (auto [value, text] : results) {
    EXPECT_EQ(Vell::AnalyticsUtils::ParseAdResult(static_cast<AdResult>(value)), text) << value;
  }
  // 0 and 1 are formats without an analytics name and 6 is past the last one; all three give
  // "null", and only 2 to 5 have a text.
  const std::pair<int, const char*> formats[] = {
      {0, "null"},     {1, "null"}, {2, "app_open"}, {3, "interstitial"}, {4, "rewarded_interstitial"},
      {5, "rewarded"}, {6, "null"}};
  for (auto [value, text] : formats) {
    EXPECT_EQ(Vell::AnalyticsUtils::ParseAdFormat(static_cast<AdFormat>(value)), text) << value;
  }
}

TEST(AdModelTest, AnObserverWithOnlyAClickCallbackIsSkippedForLoadEvents) {
  Vell::NullFullScreenAd ad;
  int clicks = 0;
  Vell::AdObserver clicksOnly;
  clicksOnly.OnClicked = [&] { ++clicks; };
  ad.AddObserver(clicksOnly);
  // Callbacks of an observer may be left empty, so the dispatched function has to test the one it
  // wants before calling it; this event must pass the click-only observer without effect.
  ad.DispatchEvent([](Vell::AdObserver& o) {
    if (o.OnLoaded) o.OnLoaded();
  });
  ad.DispatchEvent([](Vell::AdObserver& o) {
    if (o.OnClicked) o.OnClicked();
  });
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vell_test
