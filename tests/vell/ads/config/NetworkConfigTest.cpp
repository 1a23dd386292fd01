/*
 * Checks which kind of ad each network configuration gives for every format, when the network's
 * plugin gets started and what size its banners ask for. The tests walk one table of networks,
 * restart the host for each row, parse the row's entry and call CreateAd on the result. Expected
 * kinds are found by position, so the table's columns, kFormats and the values of AdFormat must
 * stay in the same order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "host/PlatformService.h"
#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/config/ConfigNode.h"
#include "vell/ads/config/NetworkConfig.h"
#include "vell/ads/model/IBannerAd.h"
#include "vell/ads/model/IFullScreenAd.h"
#include "vell/ads/null/NullAd.h"
#include "vell/ads/null/NullBannerAd.h"
#include "vell/ads/null/NullFullScreenAd.h"

namespace vell_test {
namespace {

using Vell::AdFormat;
using namespace Vell::Internal;

// The Null classes are tried before the interfaces, since an empty ad that also implements
// IBannerAd or IFullScreenAd would otherwise be reported as a real one.
std::string KindOf(const std::shared_ptr<Vell::IAd>& ad) {
  if (!ad) return "none";
  if (std::dynamic_pointer_cast<Vell::NullBannerAd>(ad)) return "empty banner";
  if (std::dynamic_pointer_cast<Vell::NullFullScreenAd>(ad)) return "empty full-screen";
  if (std::dynamic_pointer_cast<Vell::NullAd>(ad)) return "empty";
  if (std::dynamic_pointer_cast<Vell::IBannerAd>(ad)) return "banner";
  if (std::dynamic_pointer_cast<Vell::IFullScreenAd>(ad)) return "full-screen";
  return "other";
}

// One row of expectations. The texts in kinds are matched against KindOf, and those beginning with
// "empty" also mark the formats that must not start the plugin.
struct NetworkCase {
  const char* entry;    // the object of "networks"
  const char* network;  // its name in the sandbox host
  const char* plugin;   // the plugin the host is told of
  // Per format, in the order of AdFormat: Banner, Rectangle, AppOpen, Interstitial, RewardedInterstitial,
  // Rewarded, Null.
  std::vector<std::string> kinds;
};

const NetworkCase kCases[] = {
    {R"({"network": "ad_mob"})",
     "ad_mob",
     "AdMob",
     {"banner", "banner", "full-screen", "full-screen", "full-screen", "full-screen", "empty"}},
    {R"({"network": "facebook_ads"})",
     "facebook_ads",
     "FacebookAds",
     {"banner", "banner", "empty full-screen", "full-screen", "empty full-screen", "full-screen", "empty"}},
    {R"({"network": "iron_source", "app_id": "k"})",
     "iron_source",
     "IronSource",
     {"banner", "banner", "empty full-screen", "full-screen", "empty full-screen", "full-screen", "empty"}},
    {R"({"network": "unity_ads", "app_id": "g"})",
     "unity_ads",
     "UnityAds",
     {"banner", "empty banner", "empty full-screen", "full-screen", "empty full-screen", "full-screen", "empty"}},
};

// One test looks up kinds by the position in this list and another by the numeric value of the
// format, so a new format must take the same place in both.
constexpr AdFormat kFormats[] = {
    AdFormat::Banner,   AdFormat::Rectangle, AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::RewardedInterstitial,
    AdFormat::Rewarded, AdFormat::Null};

class NetworkConfigTest : public AdsFixture {
 protected:
  // The parsed tree is kept in a member so that it outlives the ConfigNode made from it; the next
  // call replaces it.
  std::unique_ptr<INetworkConfig> Parse(const char* entry) {
    _json = nlohmann::json::parse(entry);
    return NetworkConfig::Parse(ConfigNode(_json, "networks[0]"));
  }
  // Sizes are given in density-independent units and rounded to whole pixels: at a density of
  // 2.625, 320 x 50 becomes 840 x 131, the height being rounded from 131.25.
  std::pair<std::int32_t, std::int32_t> Pixels(double width, double height) {
    double density = Host().Platform().Density();
    return {static_cast<std::int32_t>(std::lround(width * density)),
            static_cast<std::int32_t>(std::lround(height * density))};
  }

 private:
  nlohmann::json _json;
};

TEST_F(NetworkConfigTest, EachNetworkGivesEveryFormatItsOwnAdOrOneThatShowsNothing) {
  for (const NetworkCase& c : kCases) {
    SCOPED_TRACE(c.network);
    Restart(kInstant);
    auto config = Parse(c.entry);
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
      EXPECT_EQ(KindOf(config->CreateAd(kFormats[i], "unit-" + std::to_string(i))), c.kinds[i]) << "format " << i;
    }
    // Several CreateAd calls came before this, yet the plugin must be announced exactly once.
    EXPECT_EQ(Host().AddedPlugins(), std::vector<std::string>{c.plugin});
  }
}

TEST_F(NetworkConfigTest, AFormatTheNetworkLacksDoesNotStartItsPlugin) {
  for (const NetworkCase& c : kCases) {
    SCOPED_TRACE(c.network);
    Restart(kInstant);
    auto config = Parse(c.entry);
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
      // The prefix matches "empty", "empty banner" and "empty full-screen". For ad_mob that leaves
      // only the Null format.
      if (c.kinds[i].starts_with("empty")) config->CreateAd(kFormats[i], "unit");
    }
    EXPECT_TRUE(Host().AddedPlugins().empty());
  }
}

// Each on a fresh host: IronSource keeps one banner whatever is asked later.
TEST_F(NetworkConfigTest, BannersAndRectanglesAskTheHostForTheNetworksOwnSizes) {
  for (const NetworkCase& c : kCases) {
    SCOPED_TRACE(c.network);
    for (auto [format, width, height] : {std::tuple{AdFormat::Banner, 320, 50}, {AdFormat::Rectangle, 300, 250}}) {
      Restart(kInstant);
      Parse(c.entry)->CreateAd(format, "unit");
      auto unit = Unit(c.network, "unit");
      // A format the network lacks must leave no unit in the host at all. In this table that is
      // the rectangle of unity_ads.
      if (c.kinds[static_cast<std::size_t>(format)] == "empty banner") {
        EXPECT_EQ(unit, nullptr);
        continue;
      }
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ((std::pair{unit->width, unit->height}), Pixels(width, height));
    }
  }
}

}  // namespace
}  // namespace vell_test
