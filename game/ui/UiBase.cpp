#include "game/ui/UiBase.h"

#include "engine/core/SceneManager.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/services/ManagerAdmob.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/ManagerUi.h"
#include "game/ui/ScreenAds.h"

namespace Grimwick::UI {

void UiBase::ReadFields(engine::FieldReader& fields) {
  fields.ReadEnum("uiCategory", uiCategory, {{"Scene", UiCategory::Scene}, {"Popup", UiCategory::Popup}});
  fields.ReadEnum("uiName", uiName,
                  {{"scene_loading", UiName::scene_loading},
                   {"scene_home", UiName::scene_home},
                   {"scene_game_play", UiName::scene_game_play},
                   {"popup_top", UiName::popup_top},
                   {"popup_pause", UiName::popup_pause},
                   {"popup_shop", UiName::popup_shop},
                   {"popup_settings", UiName::popup_settings},
                   {"popup_confirm", UiName::popup_confirm},
                   {"popup_weapon", UiName::popup_weapon},
                   {"popup_victory", UiName::popup_victory},
                   {"popup_defeat", UiName::popup_defeat},
                   {"popup_rate", UiName::popup_rate},
                   {"popup_gameover", UiName::popup_gameover},
                   {"popup_heal", UiName::popup_heal}});
  fields.Read("adModify", adModify);
  fields.Read("showBannerAd", showBannerAd);
  fields.Read("showRectAd", showRectAd);
}

void UiBase::Awake() {
  mgAd = ScreenAds::Registered();
  try {
    mgUi = ServiceLocator::GetService<Manager::ManagerUi>();
    mgEvent = ServiceLocator::GetService<Manager::ManagerEvents>();
    mgData = ServiceLocator::GetService<Manager::ManagerData>();
    mgSound = ServiceLocator::GetService<Manager::ManagerSound>();
  } catch (...) {
    // A screen whose services are missing (a scene opened without the start-up) stays switched off, so
    // none of its hooks calls through them; the missing service is still reported.
    SetEnabled(false);
    throw;
  }
}

void UiBase::Bind(const engine::Ref<engine::Button>& button, const engine::Callback& action) {
  if (engine::Button* b = button.Get()) b->AddListener(action);
}

bool UiBase::HasUiStack() const {
  return mgUi && ServiceLocator::ServiceAvailable<Manager::ManagerUi>() &&
         ServiceLocator::GetService<Manager::ManagerUi>() == mgUi;
}

// A screen shown before the UI service exists (a scene opened on its own) has no stack to join.
void UiBase::OnEnable() {
  if (HasUiStack()) mgUi->AddUi(this);
}

// Screens still up when the services are torn down (the end of a run) have no stack left to leave.
void UiBase::OnDisable() {
  if (HasUiStack()) mgUi->RemoveUi(this);
}

void UiBase::OnWakeUp() {
  updateActive = true;
  AdModify();
}

void UiBase::OnDim() { updateActive = false; }

void UiBase::AdModify() {
  if (!adModify || !mgAd) return;
  if (showBannerAd) {
    mgAd->ShowBanner();
  } else {
    mgAd->HideBanner();
  }
  if (showRectAd) {
    mgAd->ShowRectangleAd();
  } else {
    mgAd->HideRectangleAd();
  }
}

void UiBase::GoHomeThroughLoading() {
  mgSound->PlayAudioButtonPressed();
  mgData->gameFlow = GameFlow::SceneHome;
  engine::SceneManager::LoadScene("Loading");
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_home");
  ScreenAds::ShowInterstitial(mgAd, uiName, nullptr);
}

}  // namespace Grimwick::UI
