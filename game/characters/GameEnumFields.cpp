/*
 * Reads enum template fields by name, leaving the value untouched when a state field is absent.
 */
#include "game/characters/GameEnumFields.h"

#include <string>

#include "engine/templates/FieldReader.h"

namespace Grimwick {

void ReadWeaponName(engine::FieldReader& fields, const char* field, WeaponName& value) {
  fields.ReadEnum(field, value, WeaponNames());
}

void ReadEState(engine::FieldReader& fields, const char* field, EState& value) {
  if (!fields.Has(field)) return;
  std::string text;
  fields.Read(field, text);
  // The field's name goes along so the error points at the template entry.
  if (!TryParseEState(text, value)) fields.Fail(field, "unknown state \"" + text + "\"");
}

}  // namespace Grimwick
