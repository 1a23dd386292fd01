/*
 * Trades a rewarded ad for health. The button press only starts the ad and records the click; the
 * callback handed to ScreenAds later runs Claim, which heals the registered player and closes the
 * popup.
 */
#include "game/ui/PopupHeal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/audio/ManagerSound.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/services/ManagerFirebaseAnalytics.h"
#include "game/ui/RewardedAdCaption.h"
#include "game/ui/ScreenAds.h"

namespace Grimwick::UI {

void PopupHeal::ReadFields(engine::FieldReader& fields) {
  PopupBase::ReadFields(fields);
  fields.ReadComponent("btnHealUp", btnHealUp);
}

void PopupHeal::Awake() {
  PopupBase::Awake();
  Bind(btnHealUp, engine::Callback::Bind(this, &PopupHeal::OnBtnHealUpPressed));
  if (engine::Button* button = btnHealUp.Get()) RewardedAdCaption::AddTo(button->gameObject());
}

void PopupHeal::OnBtnHealUpPressed() {
  mgSound->PlayAudioButtonPressed();
  // The claim comes when the ad is over; the popup may be gone by then (its scene replaced).
  engine::Ref<PopupHeal> self(this);
  ScreenAds::ShowVideoReward(mgAd, this, uiName, [self] {
    if (PopupHeal* popup = self.Get()) popup->Claim();
  });
  Manager::ManagerFirebaseAnalytics::TrackClick(uiName, "button_heal_up");
}

// With no registered player, or no CharacterState on it, nothing is healed but the popup still
// closes.
void PopupHeal::Claim() {
  if (auto* player = ServiceLocator::TryGet<Controller::ControllerPlayer>()) {
    auto* state = player->gameObject()->GetComponent<BehaviorBase::CharacterState>();
    // With a maximum of 500, health 400 becomes min(500, 600) = 500, while 100 becomes 300.
    if (state) state->SetHealth(std::min(state->maxHealth, state->Health() + kHealAmount));
  }
  Hide();
}

}  // namespace Grimwick::UI
