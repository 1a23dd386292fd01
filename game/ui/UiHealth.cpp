/*
 * Subscribes the bar to the health changes of the registered player's state, and unsubscribes when
 * destroyed.
 */
#include "game/ui/UiHealth.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::UI {

void UiHealth::Start() {
  UiBar::Start();
  auto* player = ServiceLocator::TryGet<Controller::ControllerPlayer>();
  if (!player) return;
  characterState = player->gameObject()->GetComponent<BehaviorBase::CharacterState>();
  _state = characterState;
  if (!characterState) return;
  characterState->AddChangeHealthAction(engine::Callback::Bind(this, &UiHealth::OnHealthChange));
  // Draws the current health without waiting for a change; UiBar::Start must already have saved
  // the width, or the bar would shrink to zero.
  OnHealthChange();
}

void UiHealth::OnDestroy() {
  // The player can be destroyed before the bar, so the Ref is asked, not characterState.
  if (BehaviorBase::CharacterState* state = _state.Get()) {
    state->RemoveChangeHealthAction(engine::Callback::Bind(this, &UiHealth::OnHealthChange));
  }
}

void UiHealth::OnHealthChange() {
  BehaviorBase::CharacterState* state = _state.Get();
  if (!state || state->maxHealth <= 0) return;
  SetShare(state->Health() / state->maxHealth);
}

}  // namespace Grimwick::UI
