/*
 * Forwards ad requests to the facade it is given, and wraps a reward's callback so that the asker
 * is checked when the reward arrives, not when the ad is requested.
 */
#include "game/ui/ScreenAds.h"

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "game/core/DebugSimple.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"

namespace Grimwick::UI {

Manager::ManagerAdmob* ScreenAds::Registered() { return ServiceLocator::TryGet<Manager::ManagerAdmob>(); }

void ScreenAds::ShowInterstitial(Manager::ManagerAdmob* ads, UiName uiName, std::function<void()> callbackAdsClosed) {
  if (ads) {
    ads->ShowInterstitial(uiName, std::move(callbackAdsClosed));
  } else if (callbackAdsClosed) {
    callbackAdsClosed();
  }
}

void ScreenAds::ShowVideoReward(Manager::ManagerAdmob* ads, const engine::Component* asker, UiName uiName,
                                std::function<void()> callbackClaimRewards) {
  if (!ads) return;
  // The ad may outlast its asker, so the claim keeps a Ref, which gives null once the asker is
  // destroyed, where a raw pointer would dangle.
  engine::Ref<const engine::Component> owner(asker);
  auto claim = [owner, uiName, callback = std::move(callbackClaimRewards)] {
    const engine::Component* still = owner.Get();
    // A hidden asker still exists, so the null test alone would pay it.
    if (!still || !still->IsActiveAndEnabled()) {
      DebugSimple::LogWarning("reward of a rewarded ad for " + std::to_string(static_cast<int>(uiName)) +
                              " arrived after its screen closed: nothing paid");
      return;
    }
    if (callback) callback();
  };
  ads->ShowVideoReward(uiName, std::move(claim), nullptr);
}

}  // namespace Grimwick::UI
