/*
 * Finds the next weapon by stepping through the enum's numbers and testing each one against the
 * weapon table.
 */
#include "game/weapons/WeaponCycle.h"

#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::Manager {

WeaponName WeaponCycle::Following(WeaponName weapon) {
  const int at = static_cast<int>(weapon);
  // A value outside the six (a damaged save) restarts the round at its beginning.
  if (at < 0 || at >= kWeaponNameCount) return WeaponName::pistol;
  return static_cast<WeaponName>((at + 1) % kWeaponNameCount);
}

bool WeaponCycle::Usable(const ManagerWeapon* weapons, WeaponName weapon) {
  if (weapon == WeaponName::kick_and_punch) return true;
  // Without a table, only bare hands are usable.
  const WeaponDetail* detail = weapons ? weapons->GetWeaponDetail(weapon) : nullptr;
  return detail && detail->level > 0 && detail->hpCurrent > 0;
}

WeaponName WeaponCycle::Next(const ManagerWeapon* weapons, WeaponName current) {
  WeaponName candidate = current;
  // Six steps end back at the current weapon, so it is tested last. From axe (5) the walk tries 0,
  // 1 and at the latest stops at 2.
  for (int i = 0; i < kWeaponNameCount; ++i) {
    candidate = Following(candidate);
    if (Usable(weapons, candidate)) return candidate;
  }
  return current;
}

}  // namespace Grimwick::Manager
