/*
 * Keeps the coin text equal to the balance in mgData and opens the shop and the settings. The
 * balance is read afresh on each OnEnable and on each UpdateCoin event, so code that changes the
 * coins must dispatch that event to be seen here. The listener is added in Start and removed in
 * OnDestroy, so it stays registered while the bar is disabled.
 */
#include "game/ui/PopupTop.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/audio/ManagerSound.h"
#include "game/core/ManagerData.h"
#include "game/core/ManagerEvents.h"
#include "game/core/MyEventId.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/PopupSettings.h"
#include "game/ui/PopupShop.h"

namespace Grimwick::UI {

void PopupTop::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadComponent("txtCoin", txtCoin);
  fields.ReadObject("btnSettings", btnSettings);
  fields.ReadComponent("btnShop", btnShop);
}

void PopupTop::Awake() {
  PopupBase::Awake();
  Bind(btnShop, engine::Callback::Bind(this, &PopupTop::BtnShopPressed));
  engine::GameObject* settings = btnSettings.Get();
  Bind(engine::Ref<engine::Button>(settings ? settings->GetComponent<engine::Button>() : nullptr),
       engine::Callback::Bind(this, &PopupTop::BtnSettingsPressed));
  // Kept as a member because AddListener and RemoveListener must be given the same callback.
  _onUpdateCoin = engine::Callback::Bind(this, &PopupTop::UpdateCoin);
}

void PopupTop::Start() { mgEvent->AddListener(Manager::MyEventId::UpdateCoin, _onUpdateCoin); }

// Deliberately not the base hooks: the top bar joins no stack and has no close callback.
void PopupTop::OnEnable() {
  UpdateCoin();
  // The settings button is hidden during play; this is decided only on enabling, so a later change
  // of gameFlow shows at the next OnEnable.
  if (engine::GameObject* settings = btnSettings.Get())
    settings->SetActive(mgData->gameFlow != GameFlow::SceneGamePlay);
}

void PopupTop::OnDisable() {}

void PopupTop::OnDestroy() {
  PopupBase::OnDestroy();
  // The event service may already be gone or replaced during teardown. mgEvent is used only while
  // it is still the registered service, as otherwise the pointer could be stale.
  if (ServiceLocator::ServiceAvailable<Manager::ManagerEvents>() &&
      ServiceLocator::GetService<Manager::ManagerEvents>() == mgEvent) {
    mgEvent->RemoveListener(Manager::MyEventId::UpdateCoin, _onUpdateCoin);
  }
}

void PopupTop::UpdateCoin() {
  if (engine::Text* coin = txtCoin.Get()) coin->text = std::to_string(mgData->coin);
}

void PopupTop::BtnShopPressed() {
  // A press while the shop is open does nothing at all: no sound, no second Show and no click
  // report.
  if (PopupShop::IsShowing()) return;
  mgSound->PlayAudioButtonPressed();
  PopupShop::GetInstance()->Show(nullptr);
  Manager::ManagerFirebaseAnalytics::TrackClick(UiName::scene_home, "button_shop");
}

void PopupTop::BtnSettingsPressed() {
  mgSound->PlayAudioButtonPressed();
  PopupSettings::GetInstance()->Show(nullptr);
  Manager::ManagerFirebaseAnalytics::TrackClick(UiName::scene_home, "button_settings");
}

}  // namespace Grimwick::UI
