/*
 * Checks what the ads facade promises its callers: an answer to each full-screen request, one
 * payout per watched ad, and game time held while an ad or a popup is up. The tests use the
 * default sandbox host, whose ads close after one second with the close sent twice, so three
 * seconds of Advance cover a whole show. Results are read from callback counters, the captured
 * log, the recorded ad events and the engine's time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupRateUs.h"
#include "tests/game/services/AdmobTestSupport.h"
#include "vell/ads/model/IAdsManager.h"

namespace {

using Grimwick::Manager::ManagerAdmob;
using Grimwick::Manager::ManagerFirebaseAnalytics;
using Grimwick::UI::PopupConfirm;
using Grimwick::UI::UiName;

using admobtest::kConfig;
using ManagerAdmobTest = admobtest::SandboxAdsTest;

// StartAds is left out and no frame runs between a request and its checks, so an answer that came
// a frame later would fail. The rewarded request records ad_start before its failure, the
// interstitial just the failure.
TEST_F(ManagerAdmobTest, BeforeInitialisationRequestsAnswerInTheSameCall) {
  int closed = 0;
  int errors = 0;
  int rewards = 0;
  admob.ShowInterstitial(UiName::popup_victory, [&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log.Contains("manager ad: chưa được khởi tạo."));

  admob.ShowVideoReward(
      UiName::popup_victory, [&] { ++rewards; }, [&] { ++errors; });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(rewards, 0);
  // This text has two spaces after the colon where the interstitial's has one, so the two log
  // checks cannot stand in for each other.
  EXPECT_TRUE(log.Contains("manager ad:  chưa được khởi tạo."));
  EXPECT_TRUE(PopupConfirm::IsShowing());
  EXPECT_EQ(PopupConfirm::GetInstance()->txtContent->text, "No ad available.");
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"interstitial/ad_not_initialized", "rewarded/ad_start",
                                                  "rewarded/ad_not_initialized"}));

  admob.ShowBanner();
  admob.HideRectangleAd();
  EXPECT_FALSE(log.Contains("manager ad: Show banner Ad"));
}

TEST_F(ManagerAdmobTest, OnlyTheFirstConfigurationIsApplied) {
  admob.Initialize(kConfig);
  ASSERT_TRUE(admob.initialized);
  // Holding the first manager shows that empty text, empty lists and malformed JSON each leave
  // that same object in place.
  auto first = admob.adsManager;
  admob.Initialize("");
  admob.Initialize(R"({"networks": [], "ads": []})");
  admob.Initialize("{not json");
  EXPECT_EQ(admob.adsManager, first);
}

TEST_F(ManagerAdmobTest, EmptyTextStartsFromTheShippedConfiguration) {
  admob.Initialize("");
  EXPECT_TRUE(admob.initialized);
}

TEST_F(ManagerAdmobTest, ARewardedAdHoldsTimeAndPaysOnceDespiteARepeatedClose) {
  StartAds();
  int rewards = 0;
  int errors = 0;
  admob.ShowVideoReward(
      UiName::popup_victory, [&] { ++rewards; }, [&] { ++errors; });
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Both copies of the close arrive within these three seconds; a second payout would make rewards
  // 2.
  Advance(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(PopupConfirm::IsShowing());
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"rewarded/ad_start", "rewarded/ad_done"}));
}

TEST_F(ManagerAdmobTest, ARewardedRequestDuringAnInterstitialIsCappedInTheSameCall) {
  Grimwick::ServiceLocator::AddService<ManagerAdmob>(&admob);  // as the screens find it
  StartAds();
  int closed = 0;
  int errors = 0;
  admob.ShowInterstitial(UiName::popup_victory, [&] { ++closed; });
  admob.ShowVideoReward(UiName::popup_defeat, nullptr, [&] { ++errors; });
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(PopupConfirm::IsShowing());
  // Closing the popup must not restart time while the interstitial is up; the scale returns to 1
  // once both are gone.
  PopupConfirm::GetInstance()->OnBtnOkPressed();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the interstitial still runs after the no-ad popup closed";
  Advance(3);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"interstitial/ad_start", "rewarded/ad_start",
                                                  "rewarded/ad_not_loaded", "interstitial/ad_done"}));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Unregistered here because the facade belongs to the fixture and the locator would otherwise
  // keep its address after the test.
  Grimwick::ServiceLocator::RemoveService<ManagerAdmob>(&admob);
}

TEST_F(ManagerAdmobTest, AfterAnAdShownOverAPopupGameTimeStaysStillUntilThePopupCloses) {
  StartAds();
  // The popup holds time by itself, so the end of the ad must leave the scale at 0, and Hide must
  // restore it without waiting for a frame.
  Grimwick::UI::PopupRateUs::GetInstance()->Show(nullptr);
  Frames(1);
  int closed = 0;
  admob.ShowInterstitial(UiName::popup_victory, [&] { ++closed; });
  Advance(3);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Grimwick::UI::PopupRateUs::GetInstance()->Hide();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ManagerAdmobTest, BannerAndRectangleRequestsAreLoggedOnceInitialised) {
  StartAds();
  admob.ShowBanner();
  EXPECT_TRUE(log.Contains("manager ad: Show banner Ad"));
  admob.HideBanner();
  EXPECT_TRUE(log.Contains("manager ad: Hide banner Ad"));
  admob.ShowRectangleAd();
  admob.HideRectangleAd();
  EXPECT_TRUE(log.Contains("manager ad:  Hide rectangle Ad"));
}

}  // namespace
