#pragma once

#include "game/weapons/WeaponName.h"

namespace Grimwick::Manager {

class ManagerWeapon;

// The one round the weapon switch goes, whoever asks (the screen's button, Q, a weapon wearing out):
// in WeaponName order, starting after the weapon in hand, to the first owned weapon with durability
// left. Bare hands are always usable. The data file's order plays no part, so its layout cannot
// change what a press picks.
class WeaponCycle {
 public:
  WeaponCycle() = delete;

  // The weapon after `weapon` in WeaponName order, wrapping round.
  static WeaponName Following(WeaponName weapon);
  static bool Usable(const ManagerWeapon* weapons, WeaponName weapon);
  // The next usable weapon after `current`; `current` itself when it is the only usable one, and
  // `current` too when nothing is usable.
  static WeaponName Next(const ManagerWeapon* weapons, WeaponName current);
};

}  // namespace Grimwick::Manager
