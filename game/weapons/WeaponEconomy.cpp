/*
 * Decides which offer a weapon gets and carries it out. Each coin action looks the weapon up,
 * checks that OfferFor still gives that offer, charges through Pay and only then changes the
 * weapon, so a refusal leaves coins and table as they were. The reward actions skip both the offer
 * check and the price. Nothing is saved here; the changes stay in the two managers passed in.
 */
#include "game/weapons/WeaponEconomy.h"

#include <cmath>
#include <limits>

#include "game/core/ManagerData.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick {

namespace {

// Pays `price` out of the balance if it covers it.
bool Pay(Manager::ManagerData& data, std::int32_t price) {
  if (data.coin < price) return false;
  data.coin -= price;
  return true;
}

}  // namespace

WeaponOffer WeaponEconomy::OfferFor(const WeaponDetail& detail) {
  // Tested first because a weapon not owned also has durability and would otherwise be offered as
  // a refill or an upgrade.
  if (detail.level == 0) return WeaponOffer::Buy;
  // Measured against the level-0 durability, so a weapon bought at full starting durability offers an
  // upgrade even though its higher level would hold more.
  if (detail.hpCurrent < detail.hp) return WeaponOffer::Refill;
  return WeaponOffer::Upgrade;
}

bool WeaponEconomy::UpgradeNeedsAd(const WeaponDetail& detail) { return detail.level >= kAdOnlyUpgradeLevel; }

std::int32_t WeaponEconomy::RefillPrice(const Manager::ManagerWeapon& weapons, WeaponName weapon) {
  const WeaponDetail* d = weapons.GetWeaponDetail(weapon);
  if (!d) return 0;
  // With a maximum of 140, 99.5 left and a refillCost of 3, 40.5 x 3 = 121.5 becomes 121.
  double price = std::trunc((static_cast<double>(weapons.GetMaxHp(weapon)) - d->hpCurrent) * d->refillCost);
  // Saved durability is outside input; a wild value must not overflow the conversion.
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  // Written as a negation so that NaN, which fails every comparison, also ends up as the largest
  // price.
  if (!(price <= kMax)) return std::numeric_limits<std::int32_t>::max();
  if (price < kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(price);
}

CoinActionResult WeaponEconomy::BuyWithCoins(Manager::ManagerData& data, Manager::ManagerWeapon& weapons,
                                             WeaponName weapon) {
  const WeaponDetail* d = weapons.GetWeaponDetail(weapon);
  if (!d || OfferFor(*d) != WeaponOffer::Buy) return CoinActionResult::NotOffered;
  if (!Pay(data, d->cost)) return CoinActionResult::NotEnoughCoins;
  weapons.Buy(weapon);
  return CoinActionResult::Done;
}

CoinActionResult WeaponEconomy::RefillWithCoins(Manager::ManagerData& data, Manager::ManagerWeapon& weapons,
                                                WeaponName weapon) {
  const WeaponDetail* d = weapons.GetWeaponDetail(weapon);
  if (!d || OfferFor(*d) != WeaponOffer::Refill) return CoinActionResult::NotOffered;
  // The price depends on the missing durability, so it is worked out and paid before Refill
  // removes the gap.
  if (!Pay(data, RefillPrice(weapons, weapon))) return CoinActionResult::NotEnoughCoins;
  weapons.Refill(weapon);
  return CoinActionResult::Done;
}

CoinActionResult WeaponEconomy::UpgradeWithCoins(Manager::ManagerData& data, Manager::ManagerWeapon& weapons,
                                                 WeaponName weapon) {
  const WeaponDetail* d = weapons.GetWeaponDetail(weapon);
  // From kAdOnlyUpgradeLevel on, OfferFor still says Upgrade, but coins are refused.
  if (!d || OfferFor(*d) != WeaponOffer::Upgrade || UpgradeNeedsAd(*d)) return CoinActionResult::NotOffered;
  if (!Pay(data, d->upgradeCost)) return CoinActionResult::NotEnoughCoins;
  weapons.LevelUp(weapon);
  return CoinActionResult::Done;
}

void WeaponEconomy::RefillForReward(Manager::ManagerWeapon& weapons, WeaponName weapon) { weapons.Refill(weapon); }

void WeaponEconomy::UpgradeForReward(Manager::ManagerWeapon& weapons, WeaponName weapon) { weapons.LevelUp(weapon); }

}  // namespace Grimwick
