/*
 * Ties the weapon numbers to their spellings through one shared table, used for both directions of
 * conversion, and sorts weapons into guns and melee.
 */
#include "game/weapons/WeaponName.h"

namespace Grimwick {

const engine::EnumTable<WeaponName>& WeaponNames() {
  // Built on the first call, so static initialisers elsewhere can already use it.
  static const engine::EnumTable<WeaponName> names{{"pistol", WeaponName::pistol},
                                                   {"machinegun", WeaponName::machinegun},
                                                   {"kick_and_punch", WeaponName::kick_and_punch},
                                                   {"pipe", WeaponName::pipe},
                                                   {"mechete", WeaponName::mechete},
                                                   {"axe", WeaponName::axe}};
  return names;
}

bool IsValidWeaponName(WeaponName weapon) {
  auto v = static_cast<std::int32_t>(weapon);
  // Relies on the numbers running from 0 without gaps.
  return v >= 0 && v < kWeaponNameCount;
}

std::string_view WeaponNameToString(WeaponName weapon) {
  const char* name = WeaponNames().NameOf(weapon);
  // The null check matters: building a string_view from a null pointer is undefined.
  return name ? std::string_view(name) : std::string_view{};
}

bool TryParseWeaponName(std::string_view text, WeaponName& weapon) { return WeaponNames().Find(text, weapon); }

bool IsGun(WeaponName weapon) { return weapon == WeaponName::pistol || weapon == WeaponName::machinegun; }

// Bare hands are in neither group.
bool IsMeleeWeapon(WeaponName weapon) {
  return weapon == WeaponName::pipe || weapon == WeaponName::mechete || weapon == WeaponName::axe;
}

}  // namespace Grimwick
