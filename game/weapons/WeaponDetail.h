#pragma once

#include <cstdint>
#include <string>

namespace Grimwick {

// One weapon's fixed data and the player's state of it. Field names are the keys of the weapon data
// file, in file order (the engine's record serialiser reads and writes them through Fields).
struct WeaponDetail {
  std::string weaponName;
  std::int32_t level = 0;  // 0: not owned
  std::int32_t cost = 0;
  float damage = 0;
  float additionDamage = 0;
  float hp = 0;  // durability at level 0, and that of a new player
  float additionHp = 0;
  float hpPerHit = 0;
  float hpCurrent = 0;
  float attackSpeed = 0;
  std::int32_t refillCost = 0;
  std::int32_t upgradeCost = 0;

  template <class V>
  void Fields(V& v) {
    v("weaponName", weaponName);
    v("level", level);
    v("cost", cost);
    v("damage", damage);
    v("additionDamage", additionDamage);
    v("hp", hp);
    v("additionHp", additionHp);
    v("hpPerHit", hpPerHit);
    v("hpCurrent", hpCurrent);
    v("attackSpeed", attackSpeed);
    v("refillCost", refillCost);
    v("upgradeCost", upgradeCost);
  }
};

}  // namespace Grimwick
