#pragma once

#include <string>
#include <vector>

#include "game/weapons/WeaponDetail.h"

namespace Grimwick {

// The root record of the weapon data file: {"weaponDetails": [ {...}, ... ]}.
struct Weapons {
  std::vector<WeaponDetail> weaponDetails;

  template <class V>
  void Fields(V& v) {
    v("weaponDetails", weaponDetails);
  }

  // Parses the file's text with the engine's record serialiser. A key an entry lacks stays 0 (a missing
  // name stays empty, which the loader treats as unknown) and unknown keys are ignored; text that is not
  // JSON, or a key holding the wrong kind of value, throws WeaponDataError naming `source` and the place.
  static Weapons Parse(const std::string& text, const std::string& source);
};

}  // namespace Grimwick
