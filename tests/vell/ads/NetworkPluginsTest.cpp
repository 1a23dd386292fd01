/*
 * Runs the ad network plugins against the sandbox host and checks how their shows end. A test
 * creates a plugin through PluginManager, takes a unit from it, then loads and shows that unit
 * either directly or inside a GenericAd; the waterfall test lets DefaultAdsManager build the same
 * layers from a configuration. Restart brings up a host with other settings, and plugins are
 * created anew after it. Where no result can be compared, the log and the host's list of added
 * plugins are the evidence.
 */
#include <gtest/gtest.h>

#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/fullscreen/GenericAd.h"
#include "vell/ads/fullscreen/MultiFullScreenAd.h"
#include "vell/ads/plugins/AdColony/IAdColony.h"
#include "vell/ads/plugins/AdMob/IAdMob.h"
#include "vell/ads/plugins/FacebookAds/IFacebookAds.h"
#include "vell/ads/plugins/IronSource/IIronSource.h"
#include "vell/ads/plugins/UnityAds/IUnityAds.h"
#include "vell/core/PluginManager.h"

namespace vell_test {
namespace {

using Vell::AdResult;
using Vell::PluginManager;
using namespace Vell::Internal;

class NetworkPluginsTest : public AdsFixture {
 protected:
  // What the ads manager would wrap a unit in, minus the shared display capper.
  AdResult ShowThroughGeneric(std::shared_ptr<Vell::IFullScreenAd> unit) {
    // Each call wraps the unit in a new GenericAd, so two calls with one unit share nothing but
    // that unit. The load is awaited before the show starts, and the returned value is the show's
    // result; the load's own answer is not checked here.
    auto generic = std::make_shared<GenericAd>(std::move(unit), 0);
    Await(generic->Load());
    Advance(0.05);
    return Await(generic->Show());
  }
};

TEST_F(NetworkPluginsTest, IronSourceSharesOneInterstitialWhateverTheIdAndReadsTheRewardedClose) {
  auto ironSource = PluginManager::CreatePlugin<Vell::IIronSource>();
  EXPECT_TRUE(Await(ironSource->Initialize("app-key")));
  // This compares pointers, so equality means that one object serves both ids.
  EXPECT_EQ(ironSource->CreateInterstitialAd("a"), ironSource->CreateInterstitialAd("b"));
  EXPECT_EQ(ironSource->CreateRewardedAd("x"), ironSource->CreateRewardedAd("y"));
  EXPECT_TRUE(log.Contains("vellkit: IronSource: constructor"));

  EXPECT_EQ(ShowThroughGeneric(ironSource->CreateInterstitialAd("a")), AdResult::Completed);
  Advance(0.1);
  EXPECT_EQ(ShowThroughGeneric(ironSource->CreateRewardedAd("x")), AdResult::Completed);

  Restart(R"({"networks": {"iron_source": {"initialize_latency_ms": 0,
      "defaults": {"load_latency_ms": 0, "close_after_ms": 0, "watched": false}}}})");
  // The plugin is created again on the restarted host. The same rewarded path that ended as
  // Completed above must now end as Canceled, because the host reports the ad as not watched.
  ironSource = PluginManager::CreatePlugin<Vell::IIronSource>();
  Await(ironSource->Initialize("app-key"));
  EXPECT_EQ(ShowThroughGeneric(ironSource->CreateRewardedAd("x")), AdResult::Canceled);
}

TEST_F(NetworkPluginsTest, AWaterfallOfTwoIronSourceEntriesHoldsTheSharedObjectTwice) {
  Vell::DefaultAdsManager manager(R"({"networks": [{"network": "iron_source", "app_id": "k"}], "ads": [
      {"format": "interstitial", "instance": [{"network": "iron_source", "id": "one"},
                                              {"network": "iron_source", "id": "two"}]}]})");
  Await(manager.Initialize());
  // The layers are taken off one by one: the lazy ad holds a GenericAd, and its inner ad is the
  // MultiFullScreenAd made from the "instance" array.
  auto generic =
      std::dynamic_pointer_cast<GenericAd>(manager.LazyFullScreenAds().at(Vell::AdFormat::Interstitial)->Ad());
  auto multi = std::dynamic_pointer_cast<MultiFullScreenAd>(generic->Inner());
  ASSERT_EQ(multi->Items().size(), 2u);
  EXPECT_EQ(multi->Items()[0], multi->Items()[1]);
}

TEST_F(NetworkPluginsTest, ALateIronSourceCloseWithoutAnInterstitialEndsAnotherNetworksPendingShow) {
  Restart(R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0, "close_after_ms": 100000}}}})");
  // The plugin alone is created, without an interstitial. That is enough for the IronSource close
  // event posted below to be acted on.
  PluginManager::CreatePlugin<Vell::IIronSource>();
  auto unit = PluginManager::CreatePlugin<Vell::IAdMob>()->CreateInterstitialAd("inter-1");
  Await(unit->Load());
  // The host would close this ad only after 100 s, so the show is still pending when the
  // IronSource event arrives.
  auto show = unit->Show();
  Advance(0.1);
  EXPECT_FALSE(show.IsCompleted());
  Host().PostEvent("IronSourceBridgeOnInterstitialAdClosed", "");
  EXPECT_EQ(Await(show), AdResult::Completed);
}

TEST_F(NetworkPluginsTest, UnityAdsLoadsInTheBackgroundAndReadsItsCloseRecord) {
  Restart(R"({"networks": {"unity_ads": {"initialize_latency_ms": 0,
      "defaults": {"load_latency_ms": 50, "close_after_ms": 0}}}})");
  auto unity = PluginManager::CreatePlugin<Vell::IUnityAds>();
  EXPECT_TRUE(Await(unity->Initialize("game", false)));
  auto rewarded = unity->CreateRewardedAd("rewardedVideo");
  EXPECT_EQ(unity->CreateRewardedAd("rewardedVideo"), rewarded);
  auto first = rewarded->Load();
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(first.Result()) << "the first load answers at once while the host starts loading";
  // 0.1 s outlasts the load latency of 50 ms, so the load begun by the first call is done and the
  // second Load answers true.
  Advance(0.1);
  EXPECT_TRUE(Await(rewarded->Load()));

  // A placement without an ad must be passed over quietly; a failing handler would leave "Failed
  // to call handler" in the log.
  Host().PostEvent("UnityAdsBridgeOnLoaded", "placement-nobody-uses");
  Advance(0.05);
  EXPECT_FALSE(log.Contains("Failed to call handler"));

  auto show = rewarded->Show();
  EXPECT_EQ(Await(show), AdResult::Completed);

  Restart(R"({"networks": {"unity_ads": {"initialize_latency_ms": 0,
      "defaults": {"load_latency_ms": 0, "close_after_ms": 0, "watched": false}}}})");
  unity = PluginManager::CreatePlugin<Vell::IUnityAds>();
  auto again = unity->CreateRewardedAd("rewardedVideo");
  // The first answer is dropped because this call only sets the host loading; the Load after the
  // pause must be true before the show.
  Await(again->Load());
  Advance(0.05);
  EXPECT_TRUE(Await(again->Load()));
  EXPECT_EQ(Await(again->Show()), AdResult::Canceled);
  auto interstitial = unity->CreateInterstitialAd("video");
  Await(interstitial->Load());
  Advance(0.05);
  EXPECT_TRUE(Await(interstitial->Load()));
  EXPECT_EQ(Await(interstitial->Show()), AdResult::Completed) << "an interstitial's close completes it";
}

TEST_F(NetworkPluginsTest, FacebookReadsRewardedClosesAndCompletesInterstitials) {
  auto facebook = PluginManager::CreatePlugin<Vell::IFacebookAds>();
  EXPECT_TRUE(Await(facebook->Initialize()));
  EXPECT_EQ(ShowThroughGeneric(facebook->CreateRewardedAd("fb-reward")), AdResult::Completed);
  Advance(0.1);
  Restart(R"({"networks": {"facebook_ads": {"defaults": {"load_latency_ms": 0, "close_after_ms": 0,
      "watched": false}}}})");
  facebook = PluginManager::CreatePlugin<Vell::IFacebookAds>();
  EXPECT_EQ(ShowThroughGeneric(facebook->CreateRewardedAd("fb-reward")), AdResult::Canceled);
  EXPECT_EQ(ShowThroughGeneric(facebook->CreateInterstitialAd("fb-inter")), AdResult::Completed);
  // IronSource and AdColony are expected to log a constructor line; this plugin must not, but it
  // does log the id of an ad it creates.
  EXPECT_FALSE(log.Contains("FacebookAds: constructor"));
  EXPECT_TRUE(log.Contains("vellkit: FacebookAds: CreateFullScreenAd: id = fb-inter"));
}

TEST_F(NetworkPluginsTest, AdColonyOnlyAnnouncesItselfAndLogs) {
  PluginManager::CreatePlugin<Vell::IAdColony>();
  // The whole list is compared, so a second entry of any name would fail the test.
  EXPECT_EQ(Host().AddedPlugins(), std::vector<std::string>{"AdColony"});
  EXPECT_TRUE(log.Contains("vellkit: AdColony: constructor"));
}

}  // namespace
}  // namespace vell_test
