/*
 * Runs the ads facade against sandbox hosts that close ads late, or that use hostile settings, and
 * checks that callbacks, rewards, popups and the engine's time scale still end up right. The
 * fixture puts its facade in the service locator, so a tapped popup button and a direct call in a
 * test reach the same object. Host timing has to be chosen before StartAds, because installing a
 * host shuts down the plugins and resets mediation. After that Advance moves host and game on
 * together, one frame at a time, and the answers to a show arrive during those frames.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupDefeat.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/RewardedAdCaption.h"
#include "tests/game/services/AdmobTestSupport.h"
#include "tests/support/AdsSoak.h"

namespace {

using Grimwick::Manager::ManagerAdmob;
using Grimwick::UI::PopupConfirm;
using Grimwick::UI::PopupDefeat;
using Grimwick::UI::UiName;

// The facade over a host that loses, delays and repeats what it sends, as the screens reach it.
class AdsUnderFaultsTest : public admobtest::SandboxAdsTest {
 protected:
  AdsUnderFaultsTest() { Grimwick::ServiceLocator::AddService<ManagerAdmob>(&admob); }
  // The base destructor still advances five seconds after this one, so those frames run with the
  // facade alive but no longer found through the locator.
  ~AdsUnderFaultsTest() override { Grimwick::ServiceLocator::RemoveService<ManagerAdmob>(&admob); }

  // kConfig with a watchdog of `seconds`.
  static std::string WithWatchdog(int seconds) {
    std::string config = admobtest::kConfig;
    // Position 1 is just behind the opening brace of kConfig, so the text becomes {"options":
    // {"show_watchdog": 3}, "networks": ... for 3 seconds. The trailing comma is needed because
    // another key follows.
    config.insert(1, R"("options": {"show_watchdog": )" + std::to_string(seconds) + "}, ");
    return config;
  }
  // How long the host keeps each full-screen ad up (a close never sent is a very long one).
  void HostClosesAfter(int milliseconds) {
    // Repeats stay at rate 1 as in the default host, so a late close is sent twice as well.
    InstallHost(R"({"networks": {"ad_mob": {"initialize_latency_ms": 0, "defaults": {"load_latency_ms": 0,
        "close_after_ms": )" +
                std::to_string(milliseconds) + R"(, "duplicate_event_rate": 1}}}})");
  }
  bool Captioned(engine::GameObject* button) {
    auto* caption = button->GetComponent<Grimwick::UI::RewardedAdCaption>();
    return caption && caption->Showing();
  }
};

TEST_F(AdsUnderFaultsTest, ARewardedAdWhoseCloseIsLostEndsByTheWatchdogAndGameTimeRunsAgain) {
  // Ten minutes is far beyond the time this test advances, so the host's close cannot arrive and
  // the 3 s watchdog has to end the show.
  HostClosesAfter(600000);
  StartAds(WithWatchdog(3));
  int rewards = 0;
  int errors = 0;
  admob.ShowVideoReward(
      UiName::popup_victory, [&] { ++rewards; }, [&] { ++errors; });
  // 2.5 s stops short of the watchdog; the further second below makes 3.5 s and passes it.
  Advance(2.5);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(admob.IsShowingFullScreen());
  Advance(1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(admob.IsShowingFullScreen());
  EXPECT_TRUE(log.Contains("vellkit: show watchdog: [ad_mob] reward-1 heard no end in 3 s: ended as failed"));
  ASSERT_TRUE(PopupConfirm::IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the no-ad popup holds it";
  PopupConfirm::GetInstance()->OnBtnOkPressed();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // The watchdog ended the show for the game, while the host keeps its ad for the rest of the ten
  // minutes. The next request is therefore refused by the network, yet its callback must still run
  // once and leave time running.
  int closed = 0;
  admob.ShowInterstitial(UiName::popup_victory, [&] { ++closed; });
  Advance(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(AdEvents().back(), "interstitial/ad_error") << "it reached the network, whose old ad is still up";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsUnderFaultsTest, EveryShowThatWasOnScreenIsAnImpressionOfItsNetworkUnitAndPlacement) {
  StartAds();
  int rewards = 0;
  admob.ShowVideoReward(
      UiName::popup_defeat, [&] { ++rewards; }, nullptr);
  admob.ShowInterstitial(UiName::popup_pause, nullptr);  // capped behind it: no impression
  // The default host closes after 1 s, so the rewarded ad and its repeated close are over before
  // the same interstitial is asked for again.
  Advance(3);
  admob.ShowInterstitial(UiName::popup_pause, nullptr);
  Advance(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Events("ad_impression"),
            (std::vector<std::string>{"network=ad_mob ad_format=rewarded unit=reward-1 placement=dialog_defeat",
                                      "network=ad_mob ad_format=interstitial unit=inter-1 placement=dialog_pause"}));
}

TEST_F(AdsUnderFaultsTest, TheReviveCountdownStandsStillUnderTheAdAndTheRewardRevives) {
  HostClosesAfter(5000);
  StartAds();
  PopupDefeat* defeat = PopupDefeat::GetInstance();
  defeat->Show(nullptr);
  Frames(1);
  // Read after one frame of the offer; the check under the ad allows the countdown to lose at most
  // 0.05 from here.
  const float before = defeat->duration;
  Tap("BtnReviveByAd");
  // 4.5 s outlasts the 3 s offer but not the 5 s ad; one more second brings the close and with it
  // the reward.
  Advance(4.5);
  EXPECT_TRUE(PopupDefeat::IsShowing()) << "the 3 s offer has not run out behind the ad";
  EXPECT_NEAR(defeat->duration, before, 0.05f);
  Advance(1);
  EXPECT_FALSE(PopupDefeat::IsShowing()) << "revived";
  EXPECT_FALSE(Grimwick::UI::PopupGameOver::IsShowing());
  EXPECT_EQ(Events("track_soft_curency").size(), 2u) << "the revive's sink and source";
}

TEST_F(AdsUnderFaultsTest, ARewardForAPopupThatIsGoneByThenPaysNothing) {
  HostClosesAfter(2000);
  StartAds();
  PopupDefeat* defeat = PopupDefeat::GetInstance();
  defeat->Show(nullptr);
  Frames(1);
  Tap("BtnReviveByAd");
  Advance(0.5);
  // Hidden 0.5 s into a 2 s ad, so the reward comes back to a popup that is no longer showing. The
  // ad event is recorded all the same, but no currency event may follow.
  defeat->Hide();  // its scene went, as when the level is left behind the ad
  Advance(3);
  EXPECT_TRUE(log.Contains("arrived after its screen closed: nothing paid"));
  EXPECT_TRUE(Events("track_soft_curency").empty());
  EXPECT_EQ(AdEvents().back(), "rewarded/ad_done") << "the ad itself was watched";
}

TEST_F(AdsUnderFaultsTest, ARewardedButtonSaysAdLoadingUntilItsFormatHasAnAdAndStillTakesATap) {
  PopupDefeat* defeat = PopupDefeat::GetInstance();
  defeat->Show(nullptr);
  Frames(2);
  engine::GameObject* button = defeat->btnReviveByAd.Get()->gameObject();
  EXPECT_TRUE(Captioned(button)) << "nothing is initialised yet";
  Tap("BtnReviveByAd");
  EXPECT_TRUE(PopupConfirm::IsShowing()) << "the tap went through: No ad available.";
  PopupConfirm::GetInstance()->OnBtnOkPressed();
  StartAds();
  Frames(1);
  EXPECT_FALSE(Captioned(button));
}

// The soak through the facade, as the screens use it: every request answered, a reward for each watched
// close that reached the game and none for a cancel, the no-ad popup closed by the player each time,
// and at the end game time running at full speed.
TEST_F(AdsUnderFaultsTest, ASoakOfRequestsAgainstAHostileNetworkLeavesTheGameRunning) {
  using testsupport::AdsSoak;
  const int requests = AdsSoak::Requests(10000);
  InstallHost(AdsSoak::HostileSettings(31));
  StartAds(AdsSoak::EveryNetworkWithWatchdog(3));
  Advance(3);  // Unity Ads' start-up
  // A fixed seed gives the same order of formats and pauses in each run, so a failing request
  // number can be found again.
  std::mt19937 random(9);
  int paid = 0;
  int answered = 0;
  for (int i = 0; i < requests; ++i) {
    bool done = false;
    if (random() % 2 == 0) {
      admob.ShowVideoReward(
          UiName::popup_victory, [&] { ++paid, done = true; }, [&] { done = true; });
    } else {
      admob.ShowInterstitial(UiName::popup_pause, [&] { done = true; });
    }
    // Advance(kStep) runs exactly one frame, so a request has at most 600 frames to be answered.
    // The callbacks hold done by reference, which is why the loop waits for the answer before the
    // variable goes out of scope.
    for (int frame = 0; frame < 600 && !done; ++frame) Advance(kStep);
    ASSERT_TRUE(done) << "request " << i << " never answered";
    ++answered;
    if (PopupConfirm::IsShowing()) PopupConfirm::GetInstance()->OnBtnOkPressed();
    // The pause is 0 to 0.5 s; a draw of 0 runs no frame, so the next request follows at once.
    Advance(0.1 * static_cast<double>(random() % 6));
  }
  Advance(5);  // closes still under way in the host land on nothing
  EXPECT_EQ(answered, requests);
  EXPECT_EQ(paid, AdsSoak::RewardsDelivered(Host()));
  // About half the requests are rewarded ones, so a floor of one in twenty (500 of 10000) keeps
  // the equality above from passing with next to nothing paid.
  EXPECT_GT(paid, requests / 20);
  EXPECT_FALSE(admob.IsShowingFullScreen());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // A time scale left at 0 would add nothing here, whatever the popups and the facade report.
  const double before = engine::Time::time();
  Advance(0.5);
  EXPECT_GT(engine::Time::time(), before + 0.4) << "game time runs";
}

}  // namespace
