/*
 * Forwards ad requests to two replaceable handlers and supplies the fallback outcome while a
 * handler is empty. Install replaces both together, so passing null for one clears that one.
 */
#include "game/ui/AdsSlot.h"

#include <utility>

#include "game/ui/PopupConfirm.h"
#include "game/weapons/Content.h"

namespace Grimwick::UI {

// A function-local static is built on first use, so the slot exists however early Install or a
// request comes.
AdsSlot::Interstitial& AdsSlot::interstitial() {
  static Interstitial slot;
  return slot;
}

AdsSlot::VideoReward& AdsSlot::videoReward() {
  static VideoReward slot;
  return slot;
}

void AdsSlot::Install(Interstitial interstitialAd, VideoReward videoRewardAd) {
  interstitial() = std::move(interstitialAd);
  videoReward() = std::move(videoRewardAd);
}

void AdsSlot::ShowInterstitial(UiName uiName, std::function<void()> callbackAdsClosed) {
  if (interstitial()) {
    interstitial()(uiName, std::move(callbackAdsClosed));
  } else if (callbackAdsClosed) {
    callbackAdsClosed();
  }
}

void AdsSlot::ShowVideoReward(UiName uiName, std::function<void()> callbackClaimRewards,
                              std::function<void()> callbackError) {
  if (videoReward()) {
    videoReward()(uiName, std::move(callbackClaimRewards), std::move(callbackError));
    return;
  }
  // The confirmation is opened before the error callback, so that callback runs with the popup
  // already requested.
  PopupConfirm::GetInstance()->Show(Content::noAd, nullptr, nullptr, [] {});
  if (callbackError) callbackError();
}

}  // namespace Grimwick::UI
