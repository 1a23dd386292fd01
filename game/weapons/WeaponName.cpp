/*
 * Translates weapon names between enum and text and sorts them into groups; kNames is indexed by
 * the enum's number, so its order must follow the numbering.
 */
#include "game/weapons/WeaponName.h"

#include <array>

namespace Grimwick {

namespace {
constexpr std::array<std::string_view, kWeaponNameCount> kNames = {"pistol", "machinegun", "kick_and_punch",
                                                                   "pipe",   "mechete",    "axe"};
}  // namespace

bool IsValidWeaponName(WeaponName weapon) {
  auto v = static_cast<std::int32_t>(weapon);
  return v >= 0 && v < kWeaponNameCount;
}

std::string_view WeaponNameToString(WeaponName weapon) {
  // The range check keeps a number cast from outside the enum from indexing past the table.
  return IsValidWeaponName(weapon) ? kNames[static_cast<std::size_t>(weapon)] : std::string_view{};
}

bool TryParseWeaponName(std::string_view text, WeaponName& weapon) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == text) {
      weapon = static_cast<WeaponName>(i);
      return true;
    }
  }
  // The caller's `weapon` is left untouched on failure.
  return false;
}

bool IsGun(WeaponName weapon) { return weapon == WeaponName::pistol || weapon == WeaponName::machinegun; }

// kick_and_punch is in neither group, so "not a gun" does not imply a melee weapon.
bool IsMeleeWeapon(WeaponName weapon) {
  return weapon == WeaponName::pipe || weapon == WeaponName::mechete || weapon == WeaponName::axe;
}

}  // namespace Grimwick
