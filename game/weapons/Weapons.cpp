#include "game/weapons/Weapons.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonSyntax.h"
#include "game/weapons/WeaponDataError.h"

namespace Grimwick {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw WeaponDataError(where + ": " + problem);
}

template <class T>
void ReadNumber(const json& entry, const char* key, T& out, const std::string& where) {
  auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return;
  if (!it->is_number()) Fail(where + "." + key, "expected a number");
  out = it->get<T>();
}

}  // namespace

Weapons Weapons::Parse(const std::string& text, const std::string& source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    Fail(source, engine::DescribeJsonSyntaxError(e, text));
  }
  if (!root.is_object()) Fail(source, "expected an object with \"weaponDetails\"");
  Weapons weapons;
  auto list = root.find("weaponDetails");
  if (list == root.end() || list->is_null()) return weapons;
  if (!list->is_array()) Fail(source + ": weaponDetails", "expected an array");
  weapons.weaponDetails.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    std::string where = source + ": weaponDetails[" + std::to_string(i) + "]";
    if (!entry.is_object()) Fail(where, "expected an object");
    WeaponDetail d;
    // A name that is missing or not text is left empty: the loader treats it as an unknown name.
    if (auto name = entry.find("weaponName"); name != entry.end() && name->is_string()) d.weaponName = *name;
    ReadNumber(entry, "level", d.level, where);
    ReadNumber(entry, "cost", d.cost, where);
    ReadNumber(entry, "damage", d.damage, where);
    ReadNumber(entry, "additionDamage", d.additionDamage, where);
    ReadNumber(entry, "hp", d.hp, where);
    ReadNumber(entry, "additionHp", d.additionHp, where);
    ReadNumber(entry, "hpPerHit", d.hpPerHit, where);
    ReadNumber(entry, "hpCurrent", d.hpCurrent, where);
    ReadNumber(entry, "attackSpeed", d.attackSpeed, where);
    ReadNumber(entry, "refillCost", d.refillCost, where);
    ReadNumber(entry, "upgradeCost", d.upgradeCost, where);
    weapons.weaponDetails.push_back(std::move(d));
  }
  return weapons;
}

}  // namespace Grimwick
