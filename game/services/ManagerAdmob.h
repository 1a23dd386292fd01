#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/ui/UiName.h"
#include "vell/ads/Vector2.h"

namespace Vell {
class IAdsManager;
}

namespace Grimwick::Manager {

// The game's single entry to advertising. Screens ask it for an interstitial or a rewarded ad at their
// decision points and learn the outcome only through their callbacks; a full-screen request holds game
// time still while it runs and is reported to analytics. Registered at start-up, it takes its one ads
// configuration later, from the remote-configuration start-up; until then full-screen requests answer
// at once (in the same call) that nothing is initialised. Main thread only.
class ManagerAdmob {
 public:
  // Applies a configuration handed over before the facade was registered.
  ManagerAdmob();
  virtual ~ManagerAdmob();
  ManagerAdmob(const ManagerAdmob&) = delete;
  ManagerAdmob& operator=(const ManagerAdmob&) = delete;

  std::shared_ptr<Vell::IAdsManager> adsManager;
  bool initialized = false;

  // The first call wins; an empty text means the shipped "Data/ads_config_android". A configuration that
  // cannot be parsed is logged and replaced by the shipped one; only when that fails too does the facade
  // keep answering as uninitialised.
  void Initialize(const std::string& adsText);

  // For the start-up services, which may finish before the facade is registered: initialises the
  // registered facade, or keeps the text for the one registered next.
  static void InitializeWhenRegistered(const std::string& adsText);
  static void ForgetPending();

  // `callbackAdsClosed` (may be empty) runs once whatever the outcome.
  virtual void ShowInterstitial(UI::UiName uiName, std::function<void()> callbackAdsClosed);
  // `callbackClaimRewards` runs once, only for an ad watched to the end; otherwise `callbackError` runs
  // and the "no ad" confirmation opens. Either may be empty.
  virtual void ShowVideoReward(UI::UiName uiName, std::function<void()> callbackClaimRewards,
                               std::function<void()> callbackError);
  virtual void ShowBanner();
  virtual void HideBanner();
  virtual void ShowRectangleAd();
  virtual void HideRectangleAd();

  Vell::Vector2 GetRectBannerSize();

  // Whether an interstitial or a rewarded ad asked for here is still on screen; game time stands still
  // until it ends, whatever the screens do meanwhile.
  bool IsShowingFullScreen() const { return *_fullScreenShowing > 0; }

 private:
  void ConfigRectangleAdAd();

  // Shared with the show tasks, which end when the ad does.
  std::shared_ptr<int> _fullScreenShowing = std::make_shared<int>(0);
};

}  // namespace Grimwick::Manager
