/*
 * Picks a state's clip by the weapon held when the clip starts, not when the state is entered,
 * since StartClip calls ClipName after any delay. All the names are built in the constructor, so
 * ClipName can return references to members.
 */
#include "game/characters/AnimatorStateByWeapon.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/characters/CharacterState.h"

namespace Grimwick::BehaviorBase {

// The base is constructed first, so animationName is already read here: "Run" would give
// "Run_SungNgan" and "Run_SungMay".
AnimatorStateByWeapon::AnimatorStateByWeapon(const engine::JsonReader& record)
    : AnimatorState(record),
      // Built once per graph state, so entering a state never builds a string.
      _pistolClip(animationName + Suffix(WeaponName::pistol)),
      _machinegunClip(animationName + Suffix(WeaponName::machinegun)) {}

const char* AnimatorStateByWeapon::Suffix(WeaponName weapon) {
  switch (weapon) {
    case WeaponName::pistol:
      return "_SungNgan";
    case WeaponName::machinegun:
      return "_SungMay";
    case WeaponName::kick_and_punch:
    case WeaponName::pipe:
    case WeaponName::mechete:
    case WeaponName::axe:
      return "";
  }
  throw std::out_of_range("no clip suffix for weapon value " + std::to_string(static_cast<int>(weapon)));
}

const std::string& AnimatorStateByWeapon::ClipName(engine::GameObject& character) const {
  auto* state = character.GetComponent<CharacterState>();
  // A character without a CharacterState counts as unarmed and gets the plain clip.
  WeaponName weapon = state ? state->currentWeapon : WeaponName::kick_and_punch;
  Suffix(weapon);  // rejects values outside the six
  if (weapon == WeaponName::pistol) return _pistolClip;
  if (weapon == WeaponName::machinegun) return _machinegunClip;
  return animationName;
}

}  // namespace Grimwick::BehaviorBase
