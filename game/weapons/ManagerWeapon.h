#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/weapons/WeaponDetail.h"
#include "game/weapons/WeaponName.h"

namespace Grimwick::Manager {

// The weapon table: fixed data from "Data/WeaponDetail" plus the player's level and durability of each
// weapon, kept in the preference store under "level_<name>" and "hp_<name>".
class ManagerWeapon {
 public:
  static constexpr const char* kDataPath = "Data/WeaponDetail";

  ManagerWeapon() = default;

  // In file order; a small list, so a linear look-up beats a map and keeps the order.
  std::vector<std::pair<WeaponName, WeaponDetail>> weapons;

  void Initialize();
  void Load();
  void Save();

  void LoadWeaponData();
  // Loads from a text instead of the resource; `source` names it in errors.
  void LoadWeaponData(const std::string& text, const std::string& source);
  void LoadWeaponLevel();
  void LoadWeaponCurrentHp();
  void SaveWeaponLevel();
  void SaveWeaponCurrentHp();

  // Null for a weapon not in the table.
  WeaponDetail* GetWeaponDetail(WeaponName weapon);
  const WeaponDetail* GetWeaponDetail(WeaponName weapon) const;
  float GetMaxHp(WeaponName weapon) const;
  float GetMaxDamage(WeaponName weapon) const;

  void Buy(WeaponName weapon);
  void LevelUp(WeaponName weapon);
  void Refill(WeaponName weapon);
  // Spends one use; durability may go below 0.
  void Use(WeaponName weapon);
  // Owned weapons with durability left.
  int WeaponAmount() const;

  static std::string LevelKey(WeaponName weapon);
  static std::string HpKey(WeaponName weapon);
};

}  // namespace Grimwick::Manager
