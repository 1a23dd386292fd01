#pragma once

#include <cstdint>
#include <string_view>

#include "engine/json/EnumTable.h"

namespace Grimwick {

// The six weapons. The names are also the spellings of the weapon data file and of the preference keys,
// so the numbering and spelling are fixed.
enum class WeaponName : std::int32_t {
  pistol = 0,
  machinegun = 1,
  kick_and_punch = 2,
  pipe = 3,
  mechete = 4,
  axe = 5,
};

inline constexpr int kWeaponNameCount = 6;

// The spellings of the six, in their order: the one table every reader and writer of a weapon name uses.
const engine::EnumTable<WeaponName>& WeaponNames();
// "pistol", "machinegun", ...; "" for a value outside the six.
std::string_view WeaponNameToString(WeaponName weapon);
// Exact spelling only; false for anything else (including case variants).
bool TryParseWeaponName(std::string_view text, WeaponName& weapon);
bool IsValidWeaponName(WeaponName weapon);
bool IsGun(WeaponName weapon);
bool IsMeleeWeapon(WeaponName weapon);

}  // namespace Grimwick
