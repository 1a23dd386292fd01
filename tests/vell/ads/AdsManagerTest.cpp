/*
 * Runs DefaultAdsManager from its JSON configuration through start-up to single shows, against a
 * simulated host that records the units and requests of each network. A manager test builds the
 * manager, lets Initialize finish, moves simulated time on so that loads can come back, and then
 * compares the returned AdResult with what the host counted. That order matters, because a show
 * made before attachment is answered with NotInitialized and never reaches a network. The
 * AdsConfigTest cases need no host: they hand texts to the constructor and check which are
 * refused, with which exception type and message.
 */
#include <gtest/gtest.h>

#include "host/ads/AdStage.h"
#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/DefaultAdsManager.h"
#include "vell/ads/banner/UnityBannerAd.h"
#include "vell/ads/fullscreen/GenericAd.h"
#include "vell/ads/fullscreen/MultiFullScreenAd.h"
#include "vell/ads/null/NullBannerAd.h"
#include "vell/core/FormatException.h"
#include "vell/core/KeyNotFoundException.h"

namespace vell_test {
namespace {

using Vell::AdFormat;
using Vell::AdResult;
using Vell::DefaultAdsManager;
using namespace Vell::Internal;

// The instance field takes two shapes here: an object is a single unit, an array is a waterfall
// tried in order. Rewarded uses the array, so reward-2 should see a show only if reward-1 cannot
// serve it.
constexpr const char* kAdMobOnly = R"({
  "networks": [{"network": "ad_mob"}],
  "ads": [
    {"format": "banner", "instance": {"network": "ad_mob", "id": "banner-1"}},
    {"format": "interstitial", "interval": 30, "instance": {"network": "ad_mob", "id": "inter-1"}},
    {"format": "rewarded", "instance": [{"network": "ad_mob", "id": "reward-1"}, {"network": "ad_mob", "id": "reward-2"}]}
  ]})";

class AdsManagerTest : public AdsFixture {
 protected:
  // The manager reports to the fixture's own analytics recorder, which lets a test compare
  // analytics->events with the shows it made.
  std::unique_ptr<DefaultAdsManager> Manager(const std::string& config) {
    return std::make_unique<DefaultAdsManager>(config, analytics);
  }
  // The format's stack below the lazy layer.
  std::shared_ptr<Vell::IFullScreenAd> Attached(DefaultAdsManager& manager, AdFormat format) {
    return manager.LazyFullScreenAds().at(format)->Ad();
  }
};

TEST_F(AdsManagerTest, AShowBeforeInitialisationIsNotInitializedAtOnceWithoutBridgeTraffic) {
  auto manager = Manager(kAdMobOnly);
  auto show = manager->InterstitialAd()->Show();
  // No time passes between the call and this check, so the answer must be given inside Show
  // itself; Result is read only once that is certain.
  ASSERT_TRUE(show.IsCompleted());
  EXPECT_EQ(show.Result(), AdResult::NotInitialized);
  // Creating the plugin and the units is left to Initialize; neither the constructor nor a refused
  // show may do it.
  EXPECT_TRUE(Host().AddedPlugins().empty());
  EXPECT_TRUE(Network("ad_mob").Units().empty());
}

TEST_F(AdsManagerTest, InitialisingTwiceStartsTheNetworksOnceAndAttachesEveryConfiguredFormat) {
  auto manager = Manager(kAdMobOnly);
  auto first = manager->Initialize();
  auto second = manager->Initialize();
  // Equal state pointers prove that the second call hands back the operation already running, not
  // a second one that happens to end the same way.
  EXPECT_EQ(first.StatePtr(), second.StatePtr());
  EXPECT_TRUE(Await(first));
  EXPECT_EQ(Network("ad_mob").InitializeRequests(), 1);
  EXPECT_EQ(Host().AddedPlugins(), std::vector<std::string>{"AdMob"});

  // Attaching a format starts its first load, and the answer needs some simulated time; a show
  // made too early could end as NotLoaded.
  Advance(0.1);
  EXPECT_EQ(Await(manager->InterstitialAd()->Show()), AdResult::Completed);
  // Full-screen formats share a short display cap after a completed show, so an immediate rewarded
  // request could come back as Capped.
  Advance(0.2);
  EXPECT_EQ(Await(manager->RewardedAd()->Show()), AdResult::Completed);
  EXPECT_EQ(Unit("ad_mob", "reward-1")->showRequests, 1);
  EXPECT_EQ(Unit("ad_mob", "reward-2")->showRequests, 0);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"vell_ad format=interstitial result=completed",
                                                         "vell_ad format=rewarded result=completed"}));
}

TEST_F(AdsManagerTest, ARewardedRequestWhileAnInterstitialIsOnScreenIsCappedAtOnce) {
  // The 2000 ms close delay keeps the interstitial on screen long enough for the rewarded request
  // to fall in the middle of it.
  Restart(R"({"networks": {"ad_mob": {"initialize_latency_ms": 0,
      "defaults": {"load_latency_ms": 0, "close_after_ms": 2000}}}})");
  auto manager = Manager(kAdMobOnly);
  Await(manager->Initialize());
  Advance(0.1);
  auto interstitial = manager->InterstitialAd()->Show();
  // After 0.5 s the interstitial is open with roughly 1.5 s left to run, which the Busy check
  // confirms before the second request is made.
  Advance(0.5);
  ASSERT_TRUE(Host().Stage().Busy());
  auto rewarded = manager->RewardedAd()->Show();
  ASSERT_TRUE(rewarded.IsCompleted());
  EXPECT_EQ(rewarded.Result(), AdResult::Capped);
  EXPECT_EQ(Unit("ad_mob", "reward-1")->showRequests, 0);
  // The refused request must leave the running show alone: the interstitial still ends with its
  // own result.
  EXPECT_EQ(Await(interstitial), AdResult::Completed);
}

TEST_F(AdsManagerTest, ABannerMadeVisibleBeforeInitialisationShowsOnceLoaded) {
  auto manager = Manager(kAdMobOnly);
  // No unit exists yet, so the wish to be visible has to be kept by the lazy banner and applied
  // when the real one is attached.
  manager->BannerAd()->SetIsVisible(true);
  Await(manager->Initialize());
  Advance(0.1);
  ASSERT_NE(Unit("ad_mob", "banner-1"), nullptr);
  EXPECT_TRUE(Unit("ad_mob", "banner-1")->visible);
}

TEST_F(AdsManagerTest, AnEmptyConfigurationLeavesEveryFormatNotInitialized) {
  auto manager = Manager("{}");
  EXPECT_TRUE(Await(manager->Initialize()));
  EXPECT_EQ(Await(manager->InterstitialAd()->Show()), AdResult::NotInitialized);
  EXPECT_EQ(Await(manager->RewardedAd()->Show()), AdResult::NotInitialized);
  // The entry for the format exists even with nothing configured, so at finds it; only the ad
  // behind it is null.
  EXPECT_EQ(manager->BannerEntries().at(AdFormat::Banner)->Ad(), nullptr);
}

TEST_F(AdsManagerTest, TheFirstEntryOfAFormatWinsAndNestedWaterfallsKeepTheirOrder) {
  // The first instance is an array whose first element is itself an array. It becomes a waterfall
  // inside a waterfall: the outer one holds two items, [a, b] and c, and is not flattened into
  // three.
  auto manager = Manager(R"({"networks": [{"network": "ad_mob"}], "ads": [
      {"format": "interstitial", "instance": [[{"network": "ad_mob", "id": "a"}, {"network": "ad_mob", "id": "b"}],
                                              {"network": "ad_mob", "id": "c"}]},
      {"format": "interstitial", "instance": {"network": "ad_mob", "id": "ignored"}}]})");
  Await(manager->Initialize());
  // The layers are peeled from the outside in: GenericAd is what the lazy ad holds, and its Inner
  // is the outer waterfall. Each cast gives null if a layer is missing or in another place, hence
  // the assertion after each step.
  auto generic = std::dynamic_pointer_cast<GenericAd>(Attached(*manager, AdFormat::Interstitial));
  ASSERT_NE(generic, nullptr);
  auto outer = std::dynamic_pointer_cast<MultiFullScreenAd>(generic->Inner());
  ASSERT_NE(outer, nullptr);
  ASSERT_EQ(outer->Items().size(), 2u);
  auto inner = std::dynamic_pointer_cast<MultiFullScreenAd>(outer->Items()[0]);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Items().size(), 2u);
  // The second interstitial entry must be dropped before its unit is created, not merely left
  // unused.
  EXPECT_EQ(Unit("ad_mob", "ignored"), nullptr);
  std::vector<std::string> ids;
  for (const auto& unit : Network("ad_mob").Units()) ids.push_back(unit->adId);
  // Units reach the host in reading order, with the nested array finished before its neighbour: a,
  // b, then c.
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AdsManagerTest, ASlowNetworkHoldsTheNextBackOnlyForTheStartUpTimeOut) {
  // Unity Ads' own time-out is 30 s; the start-up time-out cuts every network's wait shorter, and 0 turns
  // it off.
  struct Case {
    const char* options;
    // Seconds after Initialize at which ad_mob should get its start request, which is when the
    // wait for unity_ads ends.
    double adMobStartsAt;
  };
  // With no options the wait is 10 s, and an option of 3 shortens it to 3 s. With 0 only the
  // network's own 30 s limit is left.
  const Case cases[] = {
      {"", 10}, {R"(, "options": {"network_time_out": 3})", 3}, {R"(, "options": {"network_time_out": 0})", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // The log checks below look for the same texts in each case, so lines left from the case
    // before would satisfy them wrongly.
    log.Clear();
    // A start-up of 60 s outlasts the longest wait in the table, so in each case it is a time-out
    // that lets ad_mob go on.
    Restart(R"({"networks": {"unity_ads": {"initialize_latency_ms": 60000}}})");
    // The text stops after the ads array. An options fragment brings its own leading comma, so it
    // joins the root object before the closing brace is added.
    auto manager =
        Manager(std::string(R"({"networks": [{"network": "unity_ads", "app_id": "game"}, {"network": "ad_mob"}],
        "ads": [{"format": "interstitial", "instance": [{"network": "unity_ads", "id": "u"},
                                                         {"network": "ad_mob", "id": "a"}]}])") +
                c.options + "}");
    auto init = manager->Initialize();
    // Brackets the expected moment: with 10 the clock stops at 9.5 s, where no request may exist,
    // and then at 10.5 s, where there must be exactly one.
    Advance(c.adMobStartsAt - 0.5, 0.25);
    EXPECT_EQ(Network("ad_mob").InitializeRequests(), 0);
    Advance(1, 0.25);
    EXPECT_EQ(Network("ad_mob").InitializeRequests(), 1);
    EXPECT_TRUE(Await(init));
    Advance(1);
    EXPECT_EQ(Await(manager->InterstitialAd()->Show()), AdResult::Completed) << "the waterfall works meanwhile";
    // The start-up time-out writes this line, so it must be absent when the option is 0:
    // adMobStartsAt is then 30, and 30 < 30 is false.
    EXPECT_EQ(log.Contains("ads: network unity_ads has not started within"), c.adMobStartsAt < 30);
    // Together with the steps above this brings the clock past 60 s, when the host finally answers
    // for unity_ads and the late end can be logged.
    Advance(60 - c.adMobStartsAt, 0.5);
    EXPECT_EQ(log.Contains("ads: network unity_ads: start-up ended after its time-out"), c.adMobStartsAt < 30);
  }
}

TEST_F(AdsManagerTest, ANetworkWhoseStartUpFailsLetsTheNextStartAtOnce) {
  Restart(R"({"networks": {"ad_mob": {"offline": true, "initialize_latency_ms": 100}}})");
  auto manager = Manager(R"({"networks": [{"network": "ad_mob"}, {"network": "facebook_ads"}]})");
  auto init = manager->Initialize();
  // Half a second is well past the 100 ms failure but far below the 10 s start-up time-out, so
  // only the failure itself can have let facebook_ads start.
  Advance(0.5);
  EXPECT_EQ(Network("facebook_ads").InitializeRequests(), 1);
  EXPECT_TRUE(Await(init));
}

TEST_F(AdsManagerTest, ARectangleOfUnityAdsIsABannerThatNeverShows) {
  auto manager = Manager(R"({"networks": [{"network": "unity_ads", "app_id": "game", "time_out": 1}],
      "ads": [{"format": "rect", "instance": {"network": "unity_ads", "id": "r"}}]})");
  Await(manager->Initialize());
  // UnityBannerAd is a wrapper that can hold a banner of another network too, so its type says
  // little; the inner ad shows whether anything can appear.
  auto unity = std::dynamic_pointer_cast<UnityBannerAd>(manager->BannerEntries().at(AdFormat::Rectangle)->Ad());
  ASSERT_NE(unity, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<Vell::NullBannerAd>(unity->Inner()), nullptr);
}

TEST_F(AdsManagerTest, AnInstanceThatYieldsNoAdDisablesOnlyItsOwnFormat) {
  // The rectangle names a network the list does not start; the formats attached after it still work.
  auto manager = Manager(R"({"networks": [{"network": "ad_mob"}], "ads": [
      {"format": "banner", "instance": {"network": "ad_mob", "id": "b"}},
      {"format": "rect", "instance": {"network": "iron_source", "id": "no-entry"}},
      {"format": "interstitial", "instance": {"network": "ad_mob", "id": "i"}},
      {"format": "rewarded", "instance": {"network": "ad_mob", "id": "r"}}]})");
  auto init = manager->Initialize();
  // The operation should end with an error and has no value to wait for, so frames are stepped by
  // hand. The limit of 60 turns a run that never ends into a failed assertion instead of a hang.
  for (int i = 0; i < 60 && !init.IsCompleted(); ++i) Step();
  ASSERT_TRUE(init.IsFaulted()) << "the run still reports the broken format";
  try {
    // The error is held as an exception pointer; rethrowing it is the way to get at its message.
    std::rethrow_exception(init.Error());
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("format \"rect\""), std::string::npos) << e.what();
  }
  EXPECT_TRUE(log.Contains("format \"rect\""));
  EXPECT_NE(manager->BannerEntries().at(AdFormat::Banner)->Ad(), nullptr);
  EXPECT_EQ(manager->BannerEntries().at(AdFormat::Rectangle)->Ad(), nullptr);
  Advance(0.5);
  EXPECT_EQ(Await(manager->InterstitialAd()->Show()), AdResult::Completed);
  // Leaves the display cap of the interstitial just shown behind, so that Capped cannot hide
  // whether the rewarded format works.
  Advance(0.5);
  EXPECT_EQ(Await(manager->RewardedAd()->Show()), AdResult::Completed);
}

TEST(AdsConfigTest, BadTextsFailTheConstructorWithAnErrorNamingTheField) {
  struct Case {
    const char* text;
    const char* fragment;
    // Selects the exception type: true expects KeyNotFoundException for an absent field, false
    // expects FormatException for a bad value or text.
    bool missingKey;
  };
  // Two different depth limits are tested. These 40 closed arrays are valid JSON and are refused
  // by the configuration's own nesting limit, while the 50000 open brackets of deepText are
  // stopped by the JSON parser. Both strings must outlive the table, which keeps only their c_str
  // pointers.
  std::string deep =
      R"({"ads": [{"format": "interstitial", "instance": )" + std::string(40, '[') + std::string(40, ']') + "}]}";
  const std::string deepText = R"({"ads": )" + std::string(50000, '[');
  // Number limits act at two stages. 1e400 does not fit a double, so parsing fails and column 53
  // is the last character of that number; 9999999999 parses but exceeds 2147483647, so the field
  // check refuses it. Where a text has several faults, the row fixes which is reported: the first
  // 1e400 row also lacks an instance, yet the JSON error wins.
  const Case cases[] = {
      {"{", "not valid JSON", false},
      {"[]", "root must be an object", false},
      {R"({"ads": [{"format": "interstitial", "interval": 1e400}]})", "not valid JSON", false},
      {R"({"ads": [{"instance": {}}]})", "ads[0]: the given key 'format'", true},
      {R"({"ads": [{"format": "rewarded"}]})", "'instance'", true},
      {R"({"networks": [{"app_id": "x"}]})", "'network'", true},
      {R"({"networks": [{"network": "iron_source"}]})", "'app_id'", true},
      {R"({"ads": [{"format": "interstitial", "interval": "30", "instance": {"network": "ad_mob"}}]})",
       "ads[0].interval: expected a whole number", false},
      {R"({"networks": [{"network": "unity_ads", "app_id": "g", "time_out": 1.5}]})", "networks[0].time_out", false},
      {R"({"ads": [{"format": "interstitial", "interval": 9999999999, "instance": {"network": "ad_mob"}}]})", "32-bit",
       false},
      {R"({"ads": [{"format": "banner", "instance": "ad_mob"}]})", "ads[0].instance: expected an object", false},
      {R"({"ads": [{"format": "banner", "instance": {"network": "ad_mob", "id": 7}}]})", "instance.id", false},
      {deep.c_str(), "nested more than", false},
      {R"({"ads": [{"format": "interstitial", "interval": 1e400, "instance": {"network": "ad_mob"}}]})",
       "not valid JSON (bad JSON value at line 1, column 53: number overflow", false},
      {"{\"ads\": \"\xff\"}", "not valid JSON (JSON syntax error at line 1", false},
      {deepText.c_str(), "not valid JSON (JSON nested too deeply at line 1", false},
      {R"({"options": []})", "options: expected an object", false},
      {R"({"options": {"network_time_out": -1}})", "options.network_time_out: must be 0 or more", false},
      {R"({"options": {"network_time_out": "10"}})", "options.network_time_out: expected a whole number", false},
  };
  for (const auto& c : cases) {
    try {
      DefaultAdsManager manager(c.text);
      // Reached only if the constructor accepted the text. The failure is recorded and the loop
      // goes on, so one run shows each row that is wrong.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Vell::KeyNotFoundException& e) {
      EXPECT_TRUE(c.missingKey) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    } catch (const Vell::FormatException& e) {
      EXPECT_FALSE(c.missingKey) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(AdsConfigTest, UnknownNamesAreNullEntriesNotErrors) {
  // Names match by exact spelling, so "AdMob" is not ad_mob. An entry with an unknown format is
  // not read further: a known format would be refused for a missing instance or for the instance
  // 1, but here neither throws.
  EXPECT_NO_THROW(DefaultAdsManager(R"({"networks": [{"network": "AdMob"}, {"network": null}],
      "ads": [{"format": "Interstitial"}, {"format": 3}, {"format": "video", "instance": 1}]})"));
}

}  // namespace
}  // namespace vell_test
