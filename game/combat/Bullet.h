#pragma once

#include "engine/core/Math.h"
#include "game/combat/IBullet.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class Collider2D;
class FieldReader;
}  // namespace engine

namespace Grimwick::BehaviorItems {

// A pooled projectile: flies straight a fixed distance per rendered frame for at most its life, and on
// its first contact goes back to the pool and hurts what it touched if that can take damage.
//
// Template field: "speed" (world units per frame).
class Bullet : public MyMonoBehavior, public IBullet {
 public:
  static constexpr float kLifeTime = 1.0f;

  Bullet() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  float speed = 0.3f;
  float damage = 0;
  engine::Vector3 direction;
  float lifeTime = 0;

  void Initialize(engine::Vector3 startPosition, engine::Vector2 shotDirection, float weaponDamage);
  float GetDamage() override { return damage; }

  void UpdateNew() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace Grimwick::BehaviorItems
