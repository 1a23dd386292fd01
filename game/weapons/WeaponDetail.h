#pragma once

#include <cstdint>
#include <string>

namespace Grimwick {

// One weapon's fixed data and the player's state of it. Field names are the keys of the weapon data
// file, in file order.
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
};

}  // namespace Grimwick
