#pragma once

#include <cstdint>

namespace Grimwick {

// The one offer a weapon card shows.
enum class WeaponOffer : std::int32_t { Buy = 0, Refill = 1, Upgrade = 2 };

// How a coin action of a card ended.
enum class CoinActionResult : std::int32_t {
  Done = 0,
  NotEnoughCoins = 1,  // the card asks whether to open the shop
  NotOffered = 2,      // the card does not offer this action for coins right now
};

}  // namespace Grimwick
