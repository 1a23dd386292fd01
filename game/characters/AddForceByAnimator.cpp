#include "game/characters/AddForceByAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/FieldReader.h"

namespace Grimwick::BehaviorBase {

void AddForceByAnimator::ReadFields(engine::FieldReader& fields) {
  fields.Read("addForce", addForce);
  fields.ReadComponent("body", body);
}

void AddForceByAnimator::OnEnable() {
  if (!body) body = gameObject()->GetComponentInParent<engine::Rigidbody2D>();
  engine::Rigidbody2D* rb = body.Get();
  if (!rb) return;
  rb->SetVelocity({0, 0});
  // The data's x is "forward": a lunge goes the way the character faces, and a knock-back away from it.
  float facing = rb->transform().lossyScale().x < 0 ? -1.0f : 1.0f;
  rb->AddForce({addForce.x * facing, addForce.y}, engine::ForceMode2D::Force);
}

}  // namespace Grimwick::BehaviorBase
