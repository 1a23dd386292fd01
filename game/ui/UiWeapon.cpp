/*
 * Feeds the durability bar from the weapon table. Start looks up the player's state and the weapon
 * manager, and each update then reads the weapon in hand; with either one missing, the bar is left
 * as it was.
 */
#include "game/ui/UiWeapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::UI {

void UiWeapon::Start() {
  UiBar::Start();
  if (auto* player = ServiceLocator::TryGet<Controller::ControllerPlayer>()) {
    characterState = player->gameObject()->GetComponent<BehaviorBase::CharacterState>();
    _state = characterState;
  }
  if (auto* weapon = ServiceLocator::TryGet<Manager::ManagerWeapon>()) {
    mgWeapon = weapon;
  }
}

void UiWeapon::UpdateNew() {
  BehaviorBase::CharacterState* state = _state.Get();
  if (!state || !mgWeapon) return;
  const WeaponDetail* detail = mgWeapon->GetWeaponDetail(state->currentWeapon);
  const float max = mgWeapon->GetMaxHp(state->currentWeapon);
  if (detail && max > 0) {
    SetShare(detail->hpCurrent / max);
    // Rounded up, so 0.2 left still shows 1; a negative durability shows 0.
    SetValue(static_cast<int>(std::ceil(std::max(0.0f, detail->hpCurrent))));
  }
}

}  // namespace Grimwick::UI
