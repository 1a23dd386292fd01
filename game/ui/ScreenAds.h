#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/ui/UiName.h"

namespace engine {
class Component;
}

namespace Grimwick::Manager {
class ManagerAdmob;
}

namespace Grimwick::UI {

// The screens' ad requests, made where the ads facade may be missing (tests of other parts, a build
// without ads): then an interstitial's continuation still runs at once, so the flow behind it goes on,
// while a rewarded ad and the banner calls are skipped and pay nothing.
class ScreenAds {
 public:
  ScreenAds() = delete;

  // The registered facade, or null.
  static Manager::ManagerAdmob* Registered();

  static void ShowInterstitial(Manager::ManagerAdmob* ads, UiName uiName, std::function<void()> callbackAdsClosed);
  // `asker` is the popup or card the reward is for: a reward that arrives once it is gone or hidden (its
  // offer ran out, its scene was replaced) pays nothing and is logged.
  static void ShowVideoReward(Manager::ManagerAdmob* ads, const engine::Component* asker, UiName uiName,
                              std::function<void()> callbackClaimRewards);
};

}  // namespace Grimwick::UI
