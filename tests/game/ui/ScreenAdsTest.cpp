#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/templates/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/PopupPause.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupSettings.h"
#include "game/ui/PopupShop.h"
#include "game/ui/PopupWeapon.h"
#include "game/ui/UiBase.h"
#include "game/weapons/ManagerWeapon.h"
#include "tests/game/services/AdmobTestSupport.h"

namespace {

using Grimwick::ServiceLocator;
using Grimwick::Manager::ManagerAdmob;
using Grimwick::UI::PopupGameOver;
using Grimwick::UI::PopupPause;
using Grimwick::UI::PopupSettings;
using Grimwick::UI::PopupWeapon;
using uitest::Active;

constexpr const char* kBanner = "banner-1";
constexpr const char* kRectangle = "rect-1";

// The screens over the real ads facade, registered as the game registers it, and the sandbox host.
class ScreenAdsTest : public admobtest::SandboxAdsTest {
 protected:
  ScreenAdsTest() {
    weapons.Initialize();
    ServiceLocator::AddService(&weapons);
    ServiceLocator::AddService<ManagerAdmob>(&admob);
    engine::InstallTemplateSceneLoader(world);
  }
  ~ScreenAdsTest() override {
    // Nothing of a scene that moved on (to a level) runs on in the teardown's frames after these go.
    world.LoadSceneNow("Level");
    ServiceLocator::RemoveService<ManagerAdmob>(&admob);
  }

  // A scene of the shipped content, up and past its first frame.
  void Enter(const std::string& scene) {
    world.LoadSceneNow(scene);
    Advance(0.1);
  }

  Grimwick::Manager::ManagerWeapon weapons;
};

TEST_F(ScreenAdsTest, TheLoadingScreenShowsTheBannerAndTakesItDownWhenItGoes) {
  StartAds();
  data.gameFlow = Grimwick::GameFlow::SceneHome;
  Enter("Loading");
  EXPECT_TRUE(Visible(kBanner));
  EXPECT_FALSE(Visible(kRectangle));
  Enter("Level");  // a scene with no screen that changes the ads, as the level's is
  EXPECT_FALSE(Visible(kBanner));
}

TEST_F(ScreenAdsTest, AScreenAppliesItsAdsFlagsWhenWokenAndOneWithoutAdModifyLeavesThemAlone) {
  StartAds();
  Enter("Home");
  EXPECT_TRUE(Visible(kBanner)) << "Home shows the banner";
  EXPECT_FALSE(Visible(kRectangle));

  PopupGameOver::GetInstance()->Show(nullptr);
  Advance(3);  // its interstitial comes and goes
  EXPECT_FALSE(Visible(kBanner)) << "the game over shows the rectangle in place of the banner";
  EXPECT_TRUE(Visible(kRectangle));

  PopupGameOver::GetInstance()->Hide();
  Advance(0.1);
  EXPECT_TRUE(Visible(kBanner)) << "Home woken again applies its own flags";
  EXPECT_FALSE(Visible(kRectangle));

  admob.HideBanner();
  PopupSettings::GetInstance()->Show(nullptr);  // changes no ads
  Advance(0.1);
  EXPECT_FALSE(Visible(kBanner));
  EXPECT_FALSE(Visible(kRectangle));
  PopupSettings::GetInstance()->adModify = false;
  PopupSettings::GetInstance()->showBannerAd = true;
  PopupSettings::GetInstance()->OnWakeUp();
  EXPECT_FALSE(Visible(kBanner)) << "the banner flag counts only with adModify";
}

TEST_F(ScreenAdsTest, MainMenuFromThePauseShowsAnInterstitialThatHoldsGameTimeUntilItEnds) {
  StartAds();
  data.gameFlow = Grimwick::GameFlow::SceneGamePlay;
  Enter("Level");
  PopupPause::GetInstance()->Show(nullptr);
  Advance(0.1);
  ASSERT_EQ(engine::Time::timeScale(), 0);
  Tap("BtnMainMenu");
  Advance(0.1);
  EXPECT_TRUE(Stage().Busy()) << "the interstitial is on screen";
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Loading") << "the pause went with its scene";
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the ad holds game time although no popup is left";
  Advance(1.2);  // the ad closes after a second
  EXPECT_FALSE(Stage().Busy());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Loading") << "its second starts when the ad ends";
  Advance(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"interstitial/ad_start", "interstitial/ad_done"}));
}

TEST_F(ScreenAdsTest, TheDebugStartWaitsForItsInterstitialWithThePauseOpenAndGameTimeStill) {
  StartAds();
  Enter("Level");
  PopupPause::GetInstance()->Show(nullptr);
  Advance(0.1);
  Tap("TxtVersion", 10);
  ASSERT_TRUE(Active("BtnStartGame"));
  Tap("BtnStartGame");
  Advance(0.1);
  EXPECT_TRUE(Stage().Busy());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(PopupPause::IsShowing());
  EXPECT_EQ(data.gameFlow, Grimwick::GameFlow::SceneHome) << "nothing starts under the ad";
  Advance(1.2);
  EXPECT_FALSE(Stage().Busy());
  EXPECT_EQ(data.gameFlow, Grimwick::GameFlow::SceneGamePlay);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Loading");
  EXPECT_EQ(engine::Time::timeScale(), 1) << "the pause went with the level";
}

// Without the facade (a build without ads) the flows behind the ads go on: the play button still starts
// the level, the ads flags change nothing and a rewarded button pays nothing.
TEST_F(ScreenAdsTest, WithoutTheFacadeTheScreensStillWork) {
  ServiceLocator::RemoveService<ManagerAdmob>(&admob);
  StartAds();
  Enter("Home");
  EXPECT_FALSE(Visible(kBanner));
  world.SetSceneLoader([this](engine::World&, const std::string& name) { loads.push_back(name); });
  PopupWeapon::GetInstance()->Show(nullptr);
  Advance(0.1);
  Tap("BtnStartGame");
  EXPECT_EQ(loads, std::vector<std::string>{"Loading"});
  Tap("BtnCloseWeapon");
  Grimwick::UI::PopupShop::GetInstance()->Show(nullptr);
  Advance(0.1);
  const std::int32_t coins = data.coin;
  Tap("BtnBuyRewarded");
  EXPECT_EQ(data.coin, coins);
  EXPECT_FALSE(Stage().Busy());
}

struct WindowSize {
  const char* name;
  int width;
  int height;
};

// Every screen that can show the banner or the rectangle (itself, or over Home, which shows the banner),
// at a phone held sideways, a tablet and a desktop window: no control the player can tap lies under an
// ad the host puts on screen.
class AdsCoverNoControlTest : public ScreenAdsTest, public ::testing::WithParamInterface<WindowSize> {};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_P(AdsCoverNoControlTest, OnEveryScreenThatShowsAnAd) {
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  StartAds();
  const std::vector<std::pair<const char*, std::function<void()>>> screens = {
      {"Home", [] {}},
      {"PopupWeapon", [] { PopupWeapon::GetInstance()->Show(nullptr); }},
      {"PopupShop", [] { Grimwick::UI::PopupShop::GetInstance()->Show(nullptr); }},
      {"PopupSettings", [] { PopupSettings::GetInstance()->Show(nullptr); }},
      {"PopupRateUs", [] { Grimwick::UI::PopupRateUs::GetInstance()->Show(nullptr); }},
      {"PopupConfirm",
       [] {
         Grimwick::UI::PopupConfirm::GetInstance()->Show(
             "Not enough coin.", [] {}, nullptr, nullptr);
       }},
      {"PopupGameOver", [] { PopupGameOver::GetInstance()->Show(nullptr); }},
  };
  for (const auto& [name, open] : screens) {
    SCOPED_TRACE(name);
    Enter("Home");
    open();
    Advance(3);  // past any interstitial the screen asks for
    int ads = 0;
    for (const auto& unit : Stage().Banners()) {
      if (!unit->visible || !unit->loaded) continue;
      ++ads;
      const engine::Rect ad{static_cast<float>(unit->x), static_cast<float>(unit->y), static_cast<float>(unit->width),
                            static_cast<float>(unit->height)};
      EXPECT_GE(ad.x, 0) << unit->adId;
      EXPECT_LE(ad.y + ad.height, static_cast<float>(GetParam().height)) << unit->adId << " inside the screen";
      for (const engine::Button* button : engine::Button::Live()) {
        if (!engine::EventSystem::Reachable(button)) continue;
        EXPECT_FALSE(Overlap(ad, button->ScreenRect())) << unit->adId << " covers " << button->gameObject()->name();
      }
    }
    EXPECT_EQ(ads, 1) << "the banner or the rectangle";
  }
}

INSTANTIATE_TEST_SUITE_P(ThreeSizes, AdsCoverNoControlTest,
                         ::testing::Values(WindowSize{"phone", 1560, 720}, WindowSize{"tablet", 1024, 768},
                                           WindowSize{"desktop", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
