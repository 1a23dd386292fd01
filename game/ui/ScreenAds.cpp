/*
 * Forwards ad requests to the facade it is handed and deals with a null one on the spot.
 * Registered looks the facade up without requiring that one exists.
 */
#include "game/ui/ScreenAds.h"

#include <utility>

#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"

namespace Grimwick::UI {

Manager::ManagerAdmob* ScreenAds::Registered() {
  return ServiceLocator::ServiceAvailable<Manager::ManagerAdmob>() ? ServiceLocator::GetService<Manager::ManagerAdmob>()
                                                                   : nullptr;
}

void ScreenAds::ShowInterstitial(Manager::ManagerAdmob* ads, UiName uiName, std::function<void()> callbackAdsClosed) {
  if (ads) {
    ads->ShowInterstitial(uiName, std::move(callbackAdsClosed));
  } else if (callbackAdsClosed) {
    // Calling an empty std::function throws, hence the test before this.
    callbackAdsClosed();
  }
}

void ScreenAds::ShowVideoReward(Manager::ManagerAdmob* ads, UiName uiName, std::function<void()> callbackClaimRewards) {
  if (ads) ads->ShowVideoReward(uiName, std::move(callbackClaimRewards), nullptr);
}

}  // namespace Grimwick::UI
