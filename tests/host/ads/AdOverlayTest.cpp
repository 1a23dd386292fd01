#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "host/ads/AdOverlay.h"
#include "host/ads/AdStage.h"
#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/fullscreen/GenericAd.h"
#include "vell/ads/plugins/AdMob/IAdMob.h"
#include "vell/core/PluginManager.h"

namespace vell_test {
namespace {

using Vell::AdResult;

// A person (or an input script) closes the test ads: nothing closes them by itself in the window.
class AdOverlayTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Restart(R"({"networks": {"ad_mob": {"defaults": {"load_latency_ms": 0, "reward_after_ms": 3000}}}})", true, true);
    host::AdOverlay::Create();
    auto admob = Vell::PluginManager::CreatePlugin<Vell::IAdMob>();
    ad = std::make_shared<Vell::Internal::GenericAd>(admob->CreateRewardedAd("reward-1"), 0);
    Vell::AdObserver observer;
    observer.OnClicked = [this] { ++clicks; };
    ad->AddObserver(observer);
  }
  void Show() {
    // The unit's own 30 s load throttle would hold a second load back.
    Advance(31, 0.5);
    Await(ad->Load());
    show = ad->Show();
    Advance(0.3);
    ASSERT_TRUE(Host().Stage().Busy());
  }
  engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  engine::Rect Close() {
    return host::AdOverlay::CloseRect(static_cast<float>(engine::Screen::width()),
                                      static_cast<float>(engine::Screen::height()));
  }

  std::shared_ptr<Vell::Internal::GenericAd> ad;
  async::Task<AdResult> show;
  int clicks = 0;
};

TEST_F(AdOverlayTest, ClosingARewardedAdEarlyCancelsAndWatchingItToTheEndCompletes) {
  Show();
  Advance(1);
  EXPECT_FALSE(show.IsCompleted()) << "in the window only the person closes the ad";
  world.input().FeedNamedTap(host::AdOverlay::kCloseButton);
  EXPECT_EQ(Await(show), AdResult::Canceled);

  Show();
  Advance(3.1, 0.25);
  auto panel = host::AdOverlay::PanelRect(static_cast<float>(engine::Screen::width()),
                                          static_cast<float>(engine::Screen::height()));
  world.input().FeedTap({panel.x + 10, panel.y + panel.height - 10});
  Advance(0.1);
  EXPECT_EQ(clicks, 1);
  world.input().FeedTap(Centre(Close()));
  EXPECT_EQ(Await(show), AdResult::Completed);
  EXPECT_FALSE(Host().Stage().Busy());
}

// On a phone the ad lies above the game: neither a tap on it nor the tap on its close button reaches a
// game button under it; once it is gone the game takes taps again.
TEST_F(AdOverlayTest, TapsOnTheAdAndItsCloseButtonNeverReachTheGameUnderIt) {
  engine::GameObject* object = engine::GameObject::Create("Under the ad");
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->size = {0, 0};
  object->AddComponent<engine::Image>();
  int presses = 0;
  object->AddComponent<engine::Button>()->AddListener(engine::Callback::From([&presses] { ++presses; }));
  Advance(0.1);

  Show();
  const auto panel = host::AdOverlay::PanelRect(static_cast<float>(engine::Screen::width()),
                                                static_cast<float>(engine::Screen::height()));
  world.input().FeedTap(Centre(panel));
  world.input().FeedNamedTap("Under the ad");
  Advance(0.1);
  EXPECT_EQ(clicks, 1) << "the ad took the tap";
  world.input().FeedTap(Centre(Close()));
  Advance(0.1);
  EXPECT_FALSE(Host().Stage().Busy());
  EXPECT_EQ(presses, 0);
  EXPECT_FALSE(engine::EventSystem::ScreenCovered());

  world.input().FeedTap(Centre(panel));
  Advance(0.1);
  EXPECT_EQ(presses, 1);
}

// As a phone's back button: Escape, Backspace, gamepad B and Start close the ad; Enter and A press its
// close button, the one control it has. None of them reaches the game's focused button under it.
TEST_F(AdOverlayTest, KeysAndGamepadButtonsCloseTheAdAndNeverPressTheScreenUnderIt) {
  engine::GameObject* object = engine::GameObject::Create("Under the ad");
  object->AddComponent<engine::RectTransform>()->size = {200, 80};
  object->AddComponent<engine::Image>();
  int presses = 0;
  object->AddComponent<engine::Button>()->AddListener(engine::Callback::From([&presses] { ++presses; }));
  auto press = [this](engine::KeyCode key) {
    world.input().FeedKey(key, true);
    Advance(0.05);
    world.input().FeedKey(key, false);
    Advance(0.05);
  };
  press(engine::KeyCode::Tab);  // the game's button takes the focus
  ASSERT_EQ(presses, 0);
  using engine::KeyCode;
  for (KeyCode key : {KeyCode::Escape, KeyCode::Backspace, KeyCode::GamepadB, KeyCode::GamepadStart, KeyCode::Enter,
                      KeyCode::GamepadA}) {
    SCOPED_TRACE(static_cast<int>(key));
    Show();
    press(KeyCode::Space);
    EXPECT_TRUE(Host().Stage().Busy()) << "Space is no close";
    press(key);
    EXPECT_FALSE(Host().Stage().Busy());
    EXPECT_EQ(Await(show), AdResult::Canceled) << "closed before the reward";
    EXPECT_EQ(presses, 0);
  }
  press(KeyCode::Enter);
  EXPECT_EQ(presses, 1) << "with the ad gone the game takes its keys again";
}

}  // namespace
}  // namespace vell_test
