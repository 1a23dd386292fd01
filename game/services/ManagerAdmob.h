#pragma once

#include <functional>
#include <memory>
#include <string>

#include "async/Task.h"
#include "game/ui/UiName.h"
#include "vell/ads/model/AdResult.h"
#include "vell/ads/model/Vector2.h"

namespace Vell {
class IAdsManager;
class IFullScreenAd;
}  // namespace Vell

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

  // While set (a level tried out from an editor), interstitials are skipped as if closed at once: the one
  // the game asks for on its way out of the level would cover the editor. Rewarded ads still show, since
  // taking one is part of the play.
  static inline bool interstitialsHeld = false;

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

  // Whether a rewarded ad is loaded and could show now (false before initialisation).
  bool RewardedReady() const;

  // Whether an interstitial or a rewarded ad asked for here is still on screen; game time stands still
  // until it ends, whatever the screens do meanwhile. Read from the requests still running (each holds
  // the facade's screen token until its show has ended), so it cannot drift from what is on screen.
  bool IsShowingFullScreen() const { return !_onScreen.expired(); }

  // A show of any full-screen ad (the ads test suite's units) with game time held still behind it, as
  // for the facade's own requests. No analytics.
  async::Task<Vell::AdResult> ShowHoldingTime(std::shared_ptr<Vell::IFullScreenAd> ad);

 private:
  void ConfigRectangleAdAd();

  // A token every running full-screen request holds until its show has ended: it lives exactly while one
  // does.
  std::shared_ptr<const char> TakeScreen();
  std::weak_ptr<const char> _onScreen;
};

}  // namespace Grimwick::Manager
