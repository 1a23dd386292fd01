/*
 * Checks how banner layers turn an anchor, a position and a size into a corner on the host, and
 * how visibility passes through the lazy and waterfall layers. Settings made on the outer layer
 * before a real banner is attached are kept and applied at attachment. The host side is then read
 * through Unit, whose pixel values are compared with sums worked out for a fixed 800 by 600 view.
 * Restart replaces the host, so banners have to be created after it.
 */
#include <gtest/gtest.h>

#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/banner/LazyBannerAd.h"
#include "vell/ads/banner/MultiBannerAd.h"
#include "vell/ads/banner/UnityBannerAd.h"
#include "vell/ads/null/NullBannerAd.h"
#include "vell/ads/plugins/AdMob/IAdMob.h"
#include "vell/core/PluginManager.h"

namespace vell_test {
namespace {

using Vell::AdMobBannerAdSize;
using Vell::Vector2;
using namespace Vell::Internal;

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

class BannerChainTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Restart(kInstant);
  }
  // Hides the fixture's Restart in order to fix the view size, on which the expected corners
  // depend, and to let a test choose the density.
  void Restart(const std::string& settings, float density = 1) {
    Vell::MediationManager::Reset();
    host::HostOptions options;
    options.ads = host::AdSandboxSettings::Parse(settings, "test settings");
    options.viewWidth = kViewWidth;
    options.viewHeight = kViewHeight;
    options.density = density;
    Start(options);
  }
  std::shared_ptr<Vell::IAdMob> AdMob() { return Vell::PluginManager::CreatePlugin<Vell::IAdMob>(); }
  // Reads through the unit pointer without a check, so the banner must have been created on the
  // host first; Size has the same condition.
  std::pair<int, int> TopLeft(const std::string& id) { return {Unit("ad_mob", id)->x, Unit("ad_mob", id)->y}; }
  std::pair<int, int> Size(const std::string& id) { return {Unit("ad_mob", id)->width, Unit("ad_mob", id)->height}; }
};

TEST_F(BannerChainTest, TheGamesBottomBannerSitsCentredOnTheBottomEdge) {
  auto lazy = std::make_shared<LazyBannerAd>();
  lazy->SetAnchor({0.5f, 0});
  lazy->SetPosition({kViewWidth * 0.5f, 0});
  lazy->SetIsVisible(true);
  EXPECT_EQ(Unit("ad_mob", "bottom"), nullptr) << "nothing reaches the host before attachment";

  lazy->SetAd(std::make_shared<UnityBannerAd>(AdMob()->CreateBannerAd("bottom", AdMobBannerAdSize::Normal)));
  EXPECT_EQ(Size("bottom"), (std::pair{320, 50})) << "never set on the lazy layer: the host's own size stays";
  // UnityBannerAd counts y upwards from the bottom edge, the host downwards from the top. Anchor
  // (0.5, 0) at (400, 0) therefore gives x = 400 - 160 = 240 and y = 600 - 50 = 550.
  EXPECT_EQ(TopLeft("bottom"), (std::pair{kViewWidth / 2 - 160, kViewHeight - 50}));
  Advance(0.1);
  EXPECT_TRUE(lazy->IsLoaded());
  EXPECT_TRUE(Unit("ad_mob", "bottom")->visible) << "made visible before attachment, shown once loaded";
}

TEST_F(BannerChainTest, ChangingSizeOrAnchorKeepsTheAnchoredPointInPlace) {
  auto banner = AdMob()->CreateBannerAd("b", AdMobBannerAdSize::Normal);
  banner->SetAnchor({0.5f, 0.5f});
  banner->SetPosition({400, 300});
  // Without the Unity wrapper y runs downwards, and the corner is position minus anchor times
  // size: 400 - 0.5 * 320 = 240 and 300 - 0.5 * 50 = 275.
  EXPECT_EQ(TopLeft("b"), (std::pair{240, 275}));
  banner->SetSize({400, 100});
  EXPECT_EQ(TopLeft("b"), (std::pair{200, 250})) << "the corner moves by half the size change";
  EXPECT_EQ(Size("b"), (std::pair{400, 100}));
  banner->SetAnchor({0, 0});
  EXPECT_EQ(TopLeft("b"), (std::pair{400, 300})) << "the new anchor point takes the old one's place on screen";
  banner->SetPosition({10, 20});
  EXPECT_EQ(TopLeft("b"), (std::pair{10, 20}));

  // The null banner keeps the same arithmetic.
  Vell::NullBannerAd null;
  null.SetSize({320, 50});
  null.SetAnchor({0.5f, 0.5f});
  null.SetPosition({400, 300});
  null.SetSize({400, 100});
  // The size changes after the position was set, so the corner must be worked out again: 400 - 200
  // = 200 and 300 - 50 = 250.
  EXPECT_EQ(null.TopLeft(), (Vector2{200, 250}));
}

TEST_F(BannerChainTest, AMediumRectangleTakesTheHostsSizeForItsValue) {
  Restart(kInstant, /*density=*/2);
  auto rect = AdMob()->CreateBannerAd("rect", AdMobBannerAdSize::MediumRectangle);
  ASSERT_NE(rect, nullptr);
  // Density 2 doubles the nominal 300 by 250, so the library cannot assume the nominal figures.
  EXPECT_EQ(Size("rect"), (std::pair{600, 500}));
  rect->SetAnchor({1, 1});
  // No position was set, so the corner is 0 - 1 * 600 and 0 - 1 * 500.
  EXPECT_EQ(TopLeft("rect"), (std::pair{-600, -500})) << "the library computes with the host's size";
}

TEST_F(BannerChainTest, InATwoUnitWaterfallTheHighestLoadedUnitShowsAndTheOtherHides) {
  // Only the first unit is slow, so the second one loads alone and has to give way later.
  Restart(R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0},
      "units": {"first": {"load_latency_ms": 500}}}}})");
  auto admob = AdMob();
  auto multi = std::make_shared<MultiBannerAd>();
  multi->AddItem(admob->CreateBannerAd("first", AdMobBannerAdSize::Normal));
  multi->AddItem(admob->CreateBannerAd("second", AdMobBannerAdSize::Normal));
  multi->SetIsVisible(true);
  EXPECT_FALSE(Unit("ad_mob", "first")->visible);
  EXPECT_FALSE(Unit("ad_mob", "second")->visible) << "before any load no unit is active";
  EXPECT_EQ(Unit("ad_mob", "first")->loadRequests, 1);
  EXPECT_EQ(Unit("ad_mob", "second")->loadRequests, 1);

  Advance(0.1);
  EXPECT_FALSE(Unit("ad_mob", "first")->visible);
  EXPECT_TRUE(Unit("ad_mob", "second")->visible);
  // The clock is now at about 0.6 s, past the first unit's 500 ms; being higher in the list, it
  // takes over from a unit already on screen.
  Advance(0.5);
  EXPECT_TRUE(Unit("ad_mob", "first")->visible);
  EXPECT_FALSE(Unit("ad_mob", "second")->visible);

  multi->SetIsVisible(false);
  EXPECT_FALSE(Unit("ad_mob", "first")->visible);
}

TEST_F(BannerChainTest, ASizeSetBeforeAttachmentIsAppliedAtAttachment) {
  auto lazy = std::make_shared<LazyBannerAd>();
  lazy->SetSize({300, 60});
  lazy->SetAd(AdMob()->CreateBannerAd("b", AdMobBannerAdSize::Normal));
  EXPECT_EQ(Size("b"), (std::pair{300, 60}));
  EXPECT_FALSE(Unit("ad_mob", "b")->visible);
}

TEST_F(BannerChainTest, OneIdServesOneKindAndASecondCreateReturnsTheFirstObject) {
  auto admob = AdMob();
  auto banner = admob->CreateBannerAd("unit", AdMobBannerAdSize::Normal);
  // The requested size plays no part in the lookup: the id alone decides, and the existing Normal
  // banner comes back.
  EXPECT_EQ(admob->CreateBannerAd("unit", AdMobBannerAdSize::Large), banner);
  // The id already belongs to a banner, so a full-screen request for it yields null, which callers
  // must expect.
  EXPECT_EQ(admob->CreateInterstitialAd("unit"), nullptr);
  auto interstitial = admob->CreateInterstitialAd("other");
  EXPECT_EQ(admob->CreateInterstitialAd("other"), interstitial);
  EXPECT_EQ(admob->CreateRewardedAd("other"), interstitial) << "both full-screen: the first object is returned";
  // Only "unit" and "other" exist; neither the repeated nor the refused calls added a unit.
  EXPECT_EQ(Network("ad_mob").Units().size(), 2u);
}

}  // namespace
}  // namespace vell_test
