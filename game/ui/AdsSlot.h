#pragma once

#include <functional>

#include "game/ui/UiName.h"

namespace Grimwick::UI {

// Where the popups reach the game's ads facade. Until the facade fills these, an interstitial is skipped
// (its callback runs at once) and a rewarded ad is never watched: the player is told "No ad available."
// and nothing is paid out.
class AdsSlot {
 public:
  using Interstitial = std::function<void(UiName, std::function<void()> callbackAdsClosed)>;
  using VideoReward =
      std::function<void(UiName, std::function<void()> callbackClaimRewards, std::function<void()> callbackError)>;

  static void ShowInterstitial(UiName uiName, std::function<void()> callbackAdsClosed);
  // Runs `callbackClaimRewards` only for an ad watched to the end.
  static void ShowVideoReward(UiName uiName, std::function<void()> callbackClaimRewards,
                              std::function<void()> callbackError);

  // [ads] the facade installs its own here; tests install a stand-in. Null restores the default.
  static void Install(Interstitial interstitial, VideoReward videoReward);

 private:
  static Interstitial& interstitial();
  static VideoReward& videoReward();
};

}  // namespace Grimwick::UI
