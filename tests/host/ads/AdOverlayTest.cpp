#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "host/ads/AdOverlay.h"
#include "host/ads/AdStage.h"
#include "tests/vell/ads/AdsFixture.h"
#include "vell/ads/GenericAd.h"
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

}  // namespace
}  // namespace vell_test
