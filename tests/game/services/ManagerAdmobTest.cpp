#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupRateUs.h"
#include "host/HostOptions.h"
#include "host/ads/AdSandboxSettings.h"
#include "tests/game/services/AnalyticsTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vell/ads/IAdsManager.h"
#include "vell/ads/MediationManager.h"

namespace {

using Grimwick::Manager::ManagerAdmob;
using Grimwick::Manager::ManagerFirebaseAnalytics;
using Grimwick::UI::PopupConfirm;
using Grimwick::UI::UiName;

constexpr const char* kConfig = R"({"networks": [{"network": "ad_mob"}], "ads": [
    {"format": "banner", "instance": {"network": "ad_mob", "id": "banner-1"}},
    {"format": "interstitial", "instance": {"network": "ad_mob", "id": "inter-1"}},
    {"format": "rewarded", "instance": {"network": "ad_mob", "id": "reward-1"}}]})";

// The facade over the real library and the sandbox host (ads fill at once and close after a second,
// watched, every close event sent twice), with the screens' services and a recording analytics sink.
class ManagerAdmobTest : public uitest::UiTest {
 protected:
  ManagerAdmobTest() {
    host::SandboxHost::Uninstall();
    Vell::PluginManager::Shutdown();
    Vell::MediationManager::Reset();
    host::HostOptions options;
    options.ads = host::AdSandboxSettings::Parse(R"({"networks": {"ad_mob": {"initialize_latency_ms": 0,
        "defaults": {"load_latency_ms": 0, "close_after_ms": 1000, "duplicate_event_rate": 1}}}})",
                                                 "test settings");
    options.connectionLatencyMs = 0;
    _host = &host::SandboxHost::Install(options);
    Vell::PluginManager::InitializePlugins();
    ManagerFirebaseAnalytics::initCompleted = true;
  }
  ~ManagerAdmobTest() override {
    // Every show still running gets its answer before the bridge goes.
    Advance(5);
    Vell::MediationManager::Reset();
  }

  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kStep) {
      _host->WaitIdle();
      world.Frame(kStep);
    }
  }
  // The "ad_format/ad_result" of every ad event so far.
  std::vector<std::string> AdEvents() {
    std::vector<std::string> out;
    for (const auto& e : sink.Events()) {
      if (e["event"] != "track_ad") continue;
      out.push_back(e["params"][1]["text"].get<std::string>() + "/" + e["params"][2]["text"].get<std::string>());
    }
    return out;
  }
  void StartAds() {
    admob.Initialize(kConfig);
    Advance(1);
  }

  GrimwickTest::AnalyticsSinkFile sink;
  testsupport::LogCapture log{true};
  ManagerAdmob admob;

 private:
  host::SandboxHost* _host = nullptr;
};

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
  admob.Initialize("{not json");
  EXPECT_FALSE(admob.initialized) << "a configuration that cannot be read leaves the facade waiting";
  admob.Initialize(kConfig);
  ASSERT_TRUE(admob.initialized);
  auto first = admob.adsManager;
  admob.Initialize("");
  admob.Initialize(R"({"networks": [], "ads": []})");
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
  Advance(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(PopupConfirm::IsShowing());
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"rewarded/ad_start", "rewarded/ad_done"}));
}

TEST_F(ManagerAdmobTest, ARewardedRequestDuringAnInterstitialIsCappedInTheSameCall) {
  StartAds();
  int closed = 0;
  int errors = 0;
  admob.ShowInterstitial(UiName::popup_victory, [&] { ++closed; });
  admob.ShowVideoReward(UiName::popup_defeat, nullptr, [&] { ++errors; });
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(PopupConfirm::IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the interstitial still runs";
  Advance(3);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"interstitial/ad_start", "rewarded/ad_start",
                                                  "rewarded/ad_not_loaded", "interstitial/ad_done"}));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the no-ad popup is still open";
  PopupConfirm::GetInstance()->OnBtnOkPressed();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ManagerAdmobTest, AfterAnAdShownOverAPopupGameTimeStaysStillUntilThePopupCloses) {
  StartAds();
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
