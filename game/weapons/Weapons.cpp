#include "game/weapons/Weapons.h"

#include "engine/json/JsonRecord.h"
#include "game/weapons/WeaponDataError.h"

namespace Grimwick {

Weapons Weapons::Parse(const std::string& text, const std::string& source) {
  try {
    return engine::FromJson<Weapons>(text);
  } catch (const engine::JsonError& e) {
    throw WeaponDataError(source + ": " + e.what());
  }
}

}  // namespace Grimwick
