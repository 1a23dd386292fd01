/*
 * Shows the durability of the weapon in hand by polling: Start fetches the player's state and the
 * weapon table, and UpdateNew reads both afresh, so a weapon switch needs no event.
 */
#include "game/ui/UiWeapon.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::UI {

void UiWeapon::Start() {
  UiBar::Start();
  if (ServiceLocator::ServiceAvailable<Controller::ControllerPlayer>()) {
    characterState = ServiceLocator::GetService<Controller::ControllerPlayer>()
                         ->gameObject()
                         ->GetComponent<BehaviorBase::CharacterState>();
    _state = characterState;
  }
  if (ServiceLocator::ServiceAvailable<Manager::ManagerWeapon>()) {
    mgWeapon = ServiceLocator::GetService<Manager::ManagerWeapon>();
  }
}

void UiWeapon::UpdateNew() {
  BehaviorBase::CharacterState* state = _state.Get();
  if (!state || !mgWeapon) return;
  const WeaponDetail* detail = mgWeapon->GetWeaponDetail(state->currentWeapon);
  const float max = mgWeapon->GetMaxHp(state->currentWeapon);
  // Durability can be below 0 after the last use; SetShare clamps that to an empty bar.
  if (detail && max > 0) SetShare(detail->hpCurrent / max);
}

}  // namespace Grimwick::UI
