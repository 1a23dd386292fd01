#pragma once

#include "game/characters/AnimatorState.h"
#include "game/weapons/WeaponName.h"

namespace Grimwick::BehaviorBase {

// An AnimatorState whose clip depends on the weapon in hand: the pistol's clip ends in "_SungNgan", the
// machine gun's in "_SungMay", every other weapon plays the plain clip.
class AnimatorStateByWeapon : public AnimatorState {
 public:
  explicit AnimatorStateByWeapon(const engine::JsonReader& record);

  static const char* Suffix(WeaponName weapon);

  // Throws std::out_of_range for a weapon outside the six.
  const std::string& ClipName(engine::GameObject& character) const override;

 private:
  std::string _pistolClip;
  std::string _machinegunClip;
};

}  // namespace Grimwick::BehaviorBase
