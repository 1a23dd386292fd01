/*
 * Writes the fighters' collision rules into the physics layer matrix, first from a list of pairs
 * and then layer by layer for the coin pickup.
 */
#include "game/combat/FightLayers.h"

#include <utility>

#include "engine/physics/Physics2D.h"

namespace Grimwick::BehaviorBase {

void FightLayers::Apply() {
  // Pairs left out keep their current setting, such as kBullet with kEnemy.
  constexpr std::pair<int, int> kApart[] = {
      {kPlayer, kEnemy},      {kEnemy, kEnemy},       {kPlayerZone, kEnemyZone},  {kEnemyZone, kEnemyZone},
      {kEnemyZone, kEnemy},   {kPlayerZone, kPlayer}, {kPlayerZone, kPlayerZone}, {kBullet, kPlayer},
      {kBullet, kPlayerZone}, {kBullet, kEnemyZone},  {kBullet, kBullet},         {kCoin, kPlayer},
      {kCoin, kEnemy},        {kCoin, kPlayerZone},   {kCoin, kEnemyZone},        {kCoin, kBullet},
      {kCoin, kCoin},
  };
  for (const auto& [a, b] : kApart) engine::Physics2D::IgnoreLayerCollision(a, b, true);
  for (int layer = 0; layer < kLayers; ++layer) {
    // The flag is true for 30 of the 32 layers, kCoinPickup itself included, and false for kPlayer
    // and kPlayerZone.
    engine::Physics2D::IgnoreLayerCollision(kCoinPickup, layer, layer != kPlayer && layer != kPlayerZone);
  }
}

}  // namespace Grimwick::BehaviorBase
