#include "game/combat/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/templates/FieldReader.h"
#include "game/combat/ITakeDamage.h"

namespace Grimwick::BehaviorItems {

void Bullet::ReadFields(engine::FieldReader& fields) { fields.Read("speed", speed); }

void Bullet::Initialize(engine::Vector3 startPosition, engine::Vector2 shotDirection, float weaponDamage) {
  transform().SetPosition(startPosition);
  engine::Vector2 d = shotDirection.Normalized();
  direction = engine::Vector3(d.x, d.y, 0);
  damage = weaponDamage;
  lifeTime = kLifeTime;
}

void Bullet::UpdateNew() {
  lifeTime -= engine::Time::deltaTime();
  if (lifeTime <= 0) {
    // Inactive is what makes a pooled copy free again.
    gameObject()->SetActive(false);
    return;
  }
  // Per rendered frame on purpose: the range is 60 x speed at 60 frames a second.
  transform().SetPosition(transform().position() + direction * speed);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!gameObject()->activeSelf()) return;
  gameObject()->SetActive(false);
  if (!other) return;
  if (auto* target = other->gameObject()->GetComponent<ITakeDamage>()) target->TakeDamage(gameObject(), damage);
}

}  // namespace Grimwick::BehaviorItems
