#pragma once

#include <cstdint>

#include "game/weapons/WeaponDetail.h"
#include "game/weapons/WeaponName.h"
#include "game/weapons/WeaponOffer.h"

namespace Grimwick {

namespace Manager {
class ManagerData;
class ManagerWeapon;
}  // namespace Manager

// The rules the weapon cards apply: which offer shows, what it costs, and coin actions that go through
// only when the balance covers the price. Raising UpdateCoin / UpdateWeaponDetail is the card's job.
class WeaponEconomy {
 public:
  // Upgrades stop costing coins and need a rewarded ad from this level on.
  static constexpr std::int32_t kAdOnlyUpgradeLevel = 2;

  static WeaponOffer OfferFor(const WeaponDetail& detail);
  static bool UpgradeNeedsAd(const WeaponDetail& detail);
  // (max durability - durability left) x refillCost, truncated toward zero; 0 for a weapon not in the table.
  static std::int32_t RefillPrice(const Manager::ManagerWeapon& weapons, WeaponName weapon);

  static CoinActionResult BuyWithCoins(Manager::ManagerData& data, Manager::ManagerWeapon& weapons, WeaponName weapon);
  static CoinActionResult RefillWithCoins(Manager::ManagerData& data, Manager::ManagerWeapon& weapons,
                                          WeaponName weapon);
  static CoinActionResult UpgradeWithCoins(Manager::ManagerData& data, Manager::ManagerWeapon& weapons,
                                           WeaponName weapon);
  // A rewarded ad reported its reward: the action runs for free.
  static void RefillForReward(Manager::ManagerWeapon& weapons, WeaponName weapon);
  static void UpgradeForReward(Manager::ManagerWeapon& weapons, WeaponName weapon);
};

}  // namespace Grimwick
