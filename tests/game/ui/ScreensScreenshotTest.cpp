/*
 * Brings each listed screen up at three window sizes, runs it through the windowed loop for eight
 * frames and saves a picture. The fixture prepares data, asks for the scene and stores the step
 * that opens a popup or arms the player. A helper object in the world runs that step from inside
 * the loop, once the scene is up. When the loop has ended, the picture's size is compared with the
 * window's, and the objects still in the world are checked for controls outside the window,
 * overlapping controls and cut texts.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WindowedLoop.h"
#include "engine/templates/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/LevelSandbox.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/PopupConfirm.h"
#include "game/ui/PopupDefeat.h"
#include "game/ui/PopupGameOver.h"
#include "game/ui/PopupHeal.h"
#include "game/ui/PopupPause.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupSettings.h"
#include "game/ui/PopupShop.h"
#include "game/ui/PopupVictory.h"
#include "game/ui/PopupWeapon.h"
#include "game/weapons/ManagerWeapon.h"
#include "host/SandboxHost.h"
#include "host/ads/AdOverlay.h"
#include "host/ads/AdStage.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/DriverLeaksIgnored.h"

namespace {

namespace fs = std::filesystem;
using engine::Button;
using Grimwick::WeaponName;
using Grimwick::UI::PopupConfirm;
using Grimwick::UI::PopupPause;
using Grimwick::UI::PopupRateUs;
using Grimwick::UI::PopupSettings;
using uitest::Active;

// The name ends up in both the picture's file name and the test's name, so it has to stay within
// letters, digits and underscores, which is what GoogleTest accepts.
struct ShotSize {
  const char* name;
  int width;
  int height;
};
// A phone held sideways (19.5:9), a desktop window and a 4:3 tablet.
constexpr ShotSize kSizes[] = {{"phone", 2340, 1080}, {"desktop", 1280, 720}, {"tablet", 1024, 768}};
// The gameplay screens run level 1 with bare hands (ui1), a gun (ui2) and a melee weapon (ui3) in hand.
const char* const kScreens[] = {"Loading",       "Home",         "PopupPause",   "PopupSettings",
                                "PopupConfirm",  "PopupRateUs",  "PopupVictory", "PopupDefeat",
                                "PopupGameOver", "PopupHeal",    "PopupWeapon",  "PopupShop",
                                "GamePlay_ui1",  "GamePlay_ui2", "GamePlay_ui3", "SandboxInterstitial"};

// The weapon in hand that brings up a gameplay layout.
WeaponName WeaponFor(const std::string& screen) {
  if (screen == "GamePlay_ui2") return WeaponName::machinegun;
  if (screen == "GamePlay_ui3") return WeaponName::axe;
  // Also the answer for any name not matched above, GamePlay_ui1 among them.
  return WeaponName::kick_and_punch;
}

class ScreensScreenshotTest : public uitest::UiTest,
                              public ::testing::WithParamInterface<std::tuple<const char*, ShotSize>> {
 protected:
  ScreensScreenshotTest() {
    testsupport::UseOffscreenVideoWithoutADisplay();
    // Replaces the loader set by the UiTest constructor, which only writes scene names into
    // `loads`; here the scenes have to be built to be drawn.
    engine::InstallTemplateSceneLoader(world);
    // The real flow: the loading screen would move on to Home after a second.
    data.gameFlow = Grimwick::GameFlow::SceneLoading;
  }

  // Opens the screen once the scene it stands on is up (in the loop's second frame).
  void Open(const std::string& screen) {
    // A prefix test: rfind with position 0 can match only at the start. OpenLevel asks for its own
    // scene and sets its own opener, hence the early return.
    if (screen.rfind("GamePlay", 0) == 0) {
      OpenLevel(WeaponFor(screen));
      return;
    }
    if (screen == "PopupWeapon") ShowEveryCardState();
    if (screen == "SandboxInterstitial") ShowSandboxAds();
    engine::SceneManager::LoadScene(screen == "Loading" ? "Loading" : "Home");
    // The name is captured by value because the test passes a temporary string that is gone when
    // Open returns, while this runs later, inside the loop. Home, Loading and SandboxInterstitial
    // match no branch, so for them it does nothing.
    opener = [screen] {
      if (screen == "PopupPause") PopupPause::GetInstance()->Show(nullptr);
      if (screen == "PopupSettings") PopupSettings::GetInstance()->Show(nullptr);
      if (screen == "PopupRateUs") PopupRateUs::GetInstance()->Show(nullptr);
      if (screen == "PopupVictory") Grimwick::UI::PopupVictory::GetInstance()->Show(nullptr);
      if (screen == "PopupDefeat") Grimwick::UI::PopupDefeat::GetInstance()->Show(nullptr);
      if (screen == "PopupGameOver") Grimwick::UI::PopupGameOver::GetInstance()->Show(nullptr);
      if (screen == "PopupHeal") Grimwick::UI::PopupHeal::GetInstance()->Show(nullptr);
      if (screen == "PopupWeapon") Grimwick::UI::PopupWeapon::GetInstance()->Show(nullptr);
      if (screen == "PopupShop") Grimwick::UI::PopupShop::GetInstance()->Show(nullptr);
      if (screen == "PopupConfirm") {
        PopupConfirm::GetInstance()->Show(
            "Not enough coins. Visit the shop?", [] {}, nullptr, nullptr);
      }
    };
  }

  // The weapon cards with each of their offers on screen: upgrade, refill, rewarded upgrade and locked.
  void ShowEveryCardState() {
    weapons.Initialize();
    Grimwick::ServiceLocator::AddService(&weapons);
    for (WeaponName w : {WeaponName::kick_and_punch, WeaponName::pistol, WeaponName::mechete}) {
      Grimwick::WeaponDetail* detail = weapons.GetWeaponDetail(w);
      detail->level = w == WeaponName::mechete ? 2 : 1;
      detail->hpCurrent = weapons.GetMaxHp(w);
    }
    // Comes after the loop, which would otherwise put the pistol back to its full hp.
    weapons.GetWeaponDetail(WeaponName::pistol)->hpCurrent = 10;
  }

  // Level 1 through the gameplay scene, as the weapon popup starts it, with `weapon` taken in hand once
  // the level is up (the screen follows it with its layout).
  void OpenLevel(WeaponName weapon) {
    Grimwick::LevelSandbox::PrepareServices();
    Grimwick::Manager::ManagerFirebaseAnalytics::initCompleted = true;
    data.currentLevel = 1;
    data.gameFlow = Grimwick::GameFlow::SceneGamePlay;
    engine::SceneManager::LoadScene("GamePlay");
    opener = [weapon] {
      // This local hides the fixture's `weapons`, which is neither initialised nor registered on
      // this path; the level's weapons are those found through the service locator.
      auto* weapons = Grimwick::ServiceLocator::GetService<Grimwick::Manager::ManagerWeapon>();
      Grimwick::WeaponDetail* detail = weapons->GetWeaponDetail(weapon);
      // Raises a weapon at level 0 to 1 and leaves a higher level as it is.
      detail->level = std::max(detail->level, 1);
      detail->hpCurrent = weapons->GetMaxHp(weapon);
      auto* player = Grimwick::ServiceLocator::GetService<Grimwick::Controller::ControllerPlayer>();
      // OnChangeWeapon takes no argument, so the weapon has to be in the character's state before
      // the call.
      player->characterState->currentWeapon = weapon;
      player->OnChangeWeapon();
    };
  }

  // Over Home, a sandbox network's interstitial with its longest unit name, and under it a banner and a
  // rectangle at the sizes a phone of this height would give them.
  void ShowSandboxAds() {
    host::HostOptions options;
    options.interactiveAds = true;
    host::SandboxHost& sandbox = host::SandboxHost::Install(options);
    // Tells the destructor that there is a host to uninstall; the other screens never install one.
    hostInstalled = true;
    overlay = host::AdOverlay::Create();
    auto unit = [](const char* network, const char* kind, const char* id) {
      auto u = std::make_shared<host::SandboxAdUnit>();
      u->network = network;
      u->kind = kind;
      u->adId = id;
      u->loaded = true;
      return u;
    };
    host::AdStage::FullScreen ad;
    ad.unit = unit("facebook_ads", "rewarded_interstitial", "YOUR_PLACEMENT_ID_rewarded_interstitial");
    ad.unit->rewarded = true;
    // 30 seconds, far longer than eight frames normally take, so the picture shows the ad before
    // its reward is due.
    ad.rewardAfterMs = 30000;
    ad.close = [](bool) {};
    ad.click = [] {};
    sandbox.Stage().Begin(std::move(ad));
    // The order matters: PlaceBanners and the checks at the end of the test take index 0 as the
    // banner and index 1 as the rectangle.
    banners = {unit("iron_source", "banner", "DefaultBanner_bottom"), unit("ad_mob", "banner", "ca-app-pub-rectangle")};
    for (auto& banner : banners) {
      banner->visible = true;
      // Units are shared pointers, so the sizes PlaceBanners writes later go to the same units the
      // stage was given.
      sandbox.Stage().AddBanner(banner);
    }
  }
  // Banners are laid out once the window's size is known, in layout units of a phone that height.
  void PlaceBanners(int width, int height) {
    // Filled for SandboxInterstitial alone; every other screen leaves here.
    if (banners.empty()) return;
    // Takes the window as 400 units high. At 2340 x 1080 the density is 2.7, so the 320 x 50
    // banner becomes 864 x 135 pixels at x 738, y 945, centred on the bottom edge. The 300 x 250
    // rectangle becomes 810 x 675 at x 22, y 202.
    const float density = static_cast<float>(height) / 400.0f;
    auto px = [density](float units) { return static_cast<std::int32_t>(std::lround(units * density)); };
    banners[0]->width = px(320);
    banners[0]->height = px(50);
    banners[0]->x = (width - banners[0]->width) / 2;
    banners[0]->y = height - banners[0]->height;
    banners[1]->width = px(300);
    banners[1]->height = px(250);
    banners[1]->x = px(8);
    banners[1]->y = (height - banners[1]->height) / 2;
  }
  ~ScreensScreenshotTest() override {
    if (hostInstalled) host::SandboxHost::Uninstall();
  }

  testsupport::DriverLeaksIgnored driverLeaksIgnored;
  bool hostInstalled = false;
  // Null except for SandboxInterstitial; the test reads it to decide whether the ad checks apply.
  host::AdOverlay* overlay = nullptr;
  std::vector<std::shared_ptr<host::SandboxAdUnit>> banners;
  Grimwick::Manager::ManagerWeapon weapons;
  // Opener holds a pointer to this member, not a copy, so it must stay in place while the loop
  // runs.
  std::function<void()> opener;
};

// Runs `opener` in its second Update.
class Opener : public engine::Behaviour {
 public:
  explicit Opener(std::function<void()>* open) : Behaviour(kUpdate), _open(open) {}
  void Update() override {
    // The count equals 2 in one frame only, so the screen opens once. The second test skips an
    // empty function, which would throw if called.
    if (++_frames == 2 && *_open) (*_open)();
  }

 private:
  std::function<void()>* _open;
  int _frames = 0;
};

TEST_P(ScreensScreenshotTest, EveryControlIsDrawnInsideTheWindow) {
  const auto& [screen, size] = GetParam();
  const fs::path dir = fs::path(GRIMWICK_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  const fs::path shot = dir / (std::string(screen) + "-" + size.name + ".png");
  // Without this, a picture left by an earlier run could be loaded below as if this run had drawn
  // it.
  fs::remove(shot);

  Open(screen);
  // Must follow Open, which creates the banners that are sized here.
  PlaceBanners(size.width, size.height);
  engine::GameObject* opener_object = engine::GameObject::Create("Opener");
  // The object is created before the requested scene comes up; if it went with the old scene, the
  // opener would never run.
  engine::GameObject::DontDestroyOnLoad(opener_object);
  opener_object->AddComponent<Opener>(&opener);

  engine::WindowedOptions options;
  options.window.vsync = false;
  options.window.width = size.width;
  options.window.height = size.height;
  // The opener runs in the second frame, which leaves the later ones for the opened screen to be
  // laid out and drawn.
  options.maxFrames = 8;
  options.screenshotPath = shot.string();
  engine::WindowedLoop loop(options);
  const engine::WindowedResult result = loop.Run(world);
  // An error that starts with "cannot" skips the test; any other failure of the loop fails it on
  // the next line.
  if (!result.ok && result.error.rfind("cannot", 0) == 0) GTEST_SKIP() << result.error;
  ASSERT_TRUE(result.ok) << result.error;

  SDL_Surface* picture = IMG_Load(shot.string().c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  // Copied out before the surface is freed; the bounds checks below measure against these numbers.
  const int w = picture->w;
  const int h = picture->h;
  SDL_FreeSurface(picture);
  EXPECT_EQ(w, size.width);
  EXPECT_EQ(h, size.height);

  int reachable = 0;
  // The bounds hold for every live button, reachable or not; only the reachable ones are counted.
  for (const Button* button : Button::Live()) {
    const engine::Rect r = button->ScreenRect();
    EXPECT_GE(r.x, 0) << button->gameObject()->name();
    EXPECT_GE(r.y, 0) << button->gameObject()->name();
    EXPECT_LE(r.x + r.width, static_cast<float>(w)) << button->gameObject()->name();
    EXPECT_LE(r.y + r.height, static_cast<float>(h)) << button->gameObject()->name();
    if (engine::EventSystem::Reachable(button)) ++reachable;
  }
  const bool ad = overlay != nullptr;
  // The loading screen and the full-screen ad are exempt from needing a reachable button.
  if (std::string(screen) != "Loading" && !ad) {
    EXPECT_GT(reachable, 0) << "a player can tap something";
  }
  if (ad) {
    const engine::Rect close = host::AdOverlay::CloseRect(static_cast<float>(w), static_cast<float>(h));
    const engine::Rect panel = host::AdOverlay::PanelRect(static_cast<float>(w), static_cast<float>(h));
    EXPECT_TRUE(close.x >= panel.x && close.y >= panel.y && close.x + close.width <= panel.x + panel.width &&
                close.y + close.height <= panel.y + panel.height);
    EXPECT_TRUE(overlay->TextFits()) << "the ad's, the banner's and the rectangle's texts fit their boxes";
    EXPECT_TRUE(host::AdOverlay::IsRectangle(*banners[1]));
    EXPECT_FALSE(host::AdOverlay::IsRectangle(*banners[0]));
  }
  // Thumbs land on one control at a time: no two controls a player can reach overlap (the gameplay
  // controls not even while hidden under a popup).
  const bool gameplay = std::string(screen).rfind("GamePlay", 0) == 0;
  {
    std::vector<const Button*> live;
    for (const Button* b : Button::Live()) {
      if (gameplay || engine::EventSystem::Reachable(b)) live.push_back(b);
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
      // Starting at i + 1 compares each pair once and never a button with itself.
      for (std::size_t j = i + 1; j < live.size(); ++j) {
        const engine::Rect a = live[i]->ScreenRect();
        const engine::Rect b = live[j]->ScreenRect();
        // Being clear on one axis is enough, and touching edges count as apart: a button that ends
        // at x 100 may have a neighbour starting at x 100.
        const bool apart =
            a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height || b.y >= a.y + a.height;
        EXPECT_TRUE(apart) << live[i]->gameObject()->name() << " overlaps " << live[j]->gameObject()->name();
      }
    }
  }
  // Every text fits its rectangle at the size it is drawn at (wrapped and shrunk where its template
  // allows); none is cut.
  for (const auto& object : world.Objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& c : object->Components()) {
      const auto* text = dynamic_cast<const engine::Text*>(c.get());
      // Texts that are switched off, empty or never laid out have no drawn result to judge.
      if (!text || !text->IsActiveAndEnabled() || text->text.empty() || text->layouts() == 0) continue;
      EXPECT_FALSE(text->overflowed()) << object->name() << ": \"" << text->text << "\" at " << text->drawnPixels()
                                       << " px in " << text->ScreenRect().width << " x " << text->ScreenRect().height;
    }
  }
  if (std::string(screen) == "GamePlay_ui1") {
    EXPECT_TRUE(Active("BtnBunch")) << "the bare-hands layout";
  }
  if (std::string(screen) == "GamePlay_ui3") {
    EXPECT_TRUE(Active("BtnMelee")) << "the melee layout";
  }
  // The aim stick of the gun layout is a control too, though not a button.
  if (std::string(screen) == "GamePlay_ui2") {
    engine::GameObject* stick = engine::GameObject::Find("JoystickAim");
    // Stops the test here if the stick is missing, since the next line dereferences it.
    ASSERT_TRUE(stick && stick->activeInHierarchy());
    const engine::Rect r = stick->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, static_cast<float>(w));
    EXPECT_LE(r.y + r.height, static_cast<float>(h));
  }
}

// 16 screens by 3 sizes make 48 tests.
INSTANTIATE_TEST_SUITE_P(ScreensAtThreeSizes, ScreensScreenshotTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                           // Gives names such as Home_phone, joined with an underscore because
                           // GoogleTest does not allow the hyphen used in the picture's file name.
                           return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
