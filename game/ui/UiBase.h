#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"
#include "game/ui/UiCategory.h"
#include "game/ui/UiName.h"

namespace engine {
class Button;
class FieldReader;
}  // namespace engine

namespace Grimwick::Manager {
class ManagerData;
class ManagerEvents;
class ManagerSound;
class ManagerUi;
class ManagerAdmob;
}  // namespace Grimwick::Manager

namespace Grimwick::UI {

// Base of every screen and popup. Showing a screen puts it on its category's stack (ManagerUi) and
// hiding it takes it off; the stack dims the screen below (its per-frame hooks stop) and wakes it
// again, and a woken screen applies its ads flags.
class UiBase : public MyMonoBehavior {
 public:
  UiCategory uiCategory = UiCategory::Scene;
  UiName uiName = UiName::scene_loading;
  bool adModify = false;
  bool showBannerAd = false;
  bool showRectAd = false;

  Manager::ManagerUi* mgUi = nullptr;
  Manager::ManagerEvents* mgEvent = nullptr;
  Manager::ManagerData* mgData = nullptr;
  Manager::ManagerSound* mgSound = nullptr;
  // Null where no ads facade runs (tools, tests of other parts): the ad buttons and the ads flags then do
  // nothing, and an interstitial's continuation runs at once (ScreenAds).
  Manager::ManagerAdmob* mgAd = nullptr;

  // Template fields: "uiCategory" (Scene, Popup), "uiName" (the UiName's name), "adModify",
  // "showBannerAd", "showRectAd". Subclasses that read more call this first.
  void ReadFields(engine::FieldReader& fields);

  virtual void OnWakeUp();
  virtual void OnDim();
  // Shows or hides the banner and the rectangle ad as this screen wants them, if it changes them.
  void AdModify();

 protected:
  // Hooks `action` to the button's taps; a button the template left out is skipped.
  static void Bind(const engine::Ref<engine::Button>& button, const engine::Callback& action);

  // What a popup's home button does (pause, game over): the button sound, back Home through the loading
  // screen, the click reported as "button_home", then an interstitial.
  void GoHomeThroughLoading();

  // Subclasses overriding these call the base first.
  void Awake() override;      // fetches the services
  void OnEnable() override;   // shown: joins its stack
  void OnDisable() override;  // hidden: leaves its stack

 private:
  // Whether the UI service this screen fetched is still the registered one.
  bool HasUiStack() const;
};

}  // namespace Grimwick::UI
