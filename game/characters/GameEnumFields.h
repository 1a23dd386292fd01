#pragma once

#include "game/characters/EState.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class FieldReader;
}

namespace Grimwick {

// Template fields holding a weapon or a character state by name; an unknown name is a template error
// that names the field.
void ReadWeaponName(engine::FieldReader& fields, const char* field, WeaponName& value);
void ReadEState(engine::FieldReader& fields, const char* field, EState& value);

}  // namespace Grimwick
