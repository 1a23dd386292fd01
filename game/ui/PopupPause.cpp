/*
 * Adds two buttons to the shared sound settings popup: resume, which closes it, and main menu,
 * which leaves the level through GoHomeThroughLoading.
 */
#include "game/ui/PopupPause.h"

#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/ScreenAds.h"

namespace Grimwick::UI {

void PopupPause::ReadFields(engine::FieldReader& fields) {
  PopupSoundSettings::ReadFields(fields);
  fields.ReadComponent("btnResume", btnResume);
  fields.ReadComponent("btnMainMenu", btnMainMenu);
}

void PopupPause::Awake() {
  PopupSoundSettings::Awake();
  Bind(btnResume, engine::Callback::Bind(this, &PopupPause::OnBtnResumePressed));
  Bind(btnMainMenu, engine::Callback::Bind(this, &PopupPause::OnBtnMainMenuPressed));
}

// The click is tracked after the popup is hidden, under this popup's own uiName.
void PopupPause::OnBtnResumePressed() {
  mgSound->PlayAudioButtonPressed();
  Hide();
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_resume");
}

void PopupPause::OnBtnMainMenuPressed() {
  GoHomeThroughLoading();
}

}  // namespace Grimwick::UI
