#pragma once

#include "engine/core/Component.h"

namespace Grimwick::BehaviorBase {

// Which fighters' parts may touch: each side's attack zone senses the other side's bodies only, the
// player's bullets pass through the player and every attack zone, and fighters walk through each other.
// A level carries one; it sets the world's layer matrix when the level is made.
class FightLayers : public engine::Component {
 public:
  static constexpr int kPlayer = 8;
  static constexpr int kEnemy = 9;
  static constexpr int kPlayerZone = 10;
  static constexpr int kEnemyZone = 11;
  static constexpr int kBullet = 12;
  // The solid part of a dropped coin: it rests on floors and props but never pushes a fighter.
  static constexpr int kCoin = 14;
  // The pickup trigger of a dropped coin: only the player's body and zones take a coin, so it meets
  // nothing else (coins left lying on a floor would otherwise keep a sensor pair with the floor, the
  // props and every other coin, each tested by the physics every step).
  static constexpr int kCoinPickup = 15;
  static constexpr int kLayers = 32;
  // Every layer above: no fighter, zone, bullet or coin is ever ground or wall, so probes for those skip them.
  static constexpr int kFighterLayersMask = (1 << kPlayer) | (1 << kEnemy) | (1 << kPlayerZone) | (1 << kEnemyZone) |
                                            (1 << kBullet) | (1 << kCoin) | (1 << kCoinPickup);

  static void Apply();

 protected:
  void Awake() override { Apply(); }
};

}  // namespace Grimwick::BehaviorBase
