#pragma once

#include <string>
#include <vector>

#include "game/weapons/WeaponDetail.h"

namespace Grimwick {

// The root record of the weapon data file: {"weaponDetails": [ {...}, ... ]}.
struct Weapons {
  std::vector<WeaponDetail> weaponDetails;

  // Parses the file's text. A numeric key an entry lacks stays 0 and unknown keys are ignored; text that
  // is not JSON, or a key holding the wrong kind of value, throws WeaponDataError naming `source` and
  // the place.
  static Weapons Parse(const std::string& text, const std::string& source);
};

}  // namespace Grimwick
