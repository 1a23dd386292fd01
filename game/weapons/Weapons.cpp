#include "game/weapons/Weapons.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonSyntax.h"
#include "game/weapons/WeaponDataError.h"

namespace Grimwick {

namespace {
// A name that is present but not text (null, a number) is as unknown as a misspelt one and must end
// the table quietly too; the record reader would refuse it as a wrong type. Such names become empty.
// Returns false when there is nothing to change, or when the text is not JSON (the reader reports that).
bool BlankNamesThatAreNotText(const std::string& text, std::string& fixed) {
  nlohmann::ordered_json root;
  try {
    // Bounded like every reader: the tree is written back out below, which recurses once per level.
    root = engine::ParseOrderedJson(text);
  } catch (const engine::JsonError&) {
    return false;
  }
  if (!root.is_object()) return false;
  auto list = root.find("weaponDetails");
  if (list == root.end() || !list->is_array()) return false;
  bool changed = false;
  for (auto& entry : *list) {
    if (!entry.is_object()) continue;
    auto name = entry.find("weaponName");
    if (name == entry.end() || name->is_string()) continue;
    *name = "";
    changed = true;
  }
  if (changed) fixed = root.dump();
  return changed;
}
}  // namespace

Weapons Weapons::Parse(const std::string& text, const std::string& source) {
  try {
    std::string fixed;
    if (BlankNamesThatAreNotText(text, fixed)) return engine::FromJsonFile<Weapons>(fixed, source, &text);
    return engine::FromJsonFile<Weapons>(text, source);
  } catch (const engine::JsonError& e) {
    throw WeaponDataError(e.what());
  }
}

}  // namespace Grimwick
