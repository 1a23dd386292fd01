/*
 * Shows a muzzle effect for each shot and hides its flash again after a short time. Show aims the
 * object and starts the countdown in _left, and UpdateNew runs it down. Apart from the shots,
 * Start schedules FixedEffect once a second under an id, which OnDestroy uses to cancel it.
 */
#include "game/combat/BulletSparks.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "game/combat/SparkSprite.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::BehaviorItems {

void BulletSparks::ReadFields(engine::FieldReader& fields) {
  fields.ReadComponent("animator", animator);
  fields.ReadComponent("flash", flash);
  fields.Read("flashTime", flashTime);
}

void BulletSparks::Start() {
  if (SparkSprite* f = flash.Get()) f->SetEnabled(false);
  if (auto* invoke = ServiceLocator::TryGet<Manager::ManagerInvoke>()) {
    invoke->InvokeRepeating(1.0f, engine::Callback::Bind(this, &BulletSparks::FixedEffect), gameObject(), 1.0f,
                            kFixedEffectId);
  }
}

void BulletSparks::OnDestroy() {
  if (auto* invokeService = ServiceLocator::TryGet<Manager::ManagerInvoke>()) {
    invokeService->CancelInvokeById(kFixedEffectId);
  }
}

void BulletSparks::Show(engine::Vector2 d) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("shot");
  engine::Vector3 s = transform().localScale();
  // Taking the absolute value first sets the side without changing the size, however often it is
  // called. A vertical shot, with x at 0, keeps the previous side.
  if (d.x > 0) s.x = std::fabs(s.x);
  if (d.x < 0) s.x = -std::fabs(s.x);
  transform().SetLocalScale(s);
  float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
  transform().SetRotationZ(angle);
  if (SparkSprite* f = flash.Get()) f->SetEnabled(true);
  // A new shot restarts the countdown, so rapid fire keeps the flash lit.
  _left = flashTime;
}

void BulletSparks::UpdateNew() {
  if (_left <= 0) return;
  _left -= engine::Time::deltaTime();
  // Reached in the one frame where the time runs out: 0.05 with 0.02 s frames gives 0.03, 0.01,
  // -0.01 and hides the flash on the third.
  if (_left <= 0) {
    if (SparkSprite* f = flash.Get()) f->SetEnabled(false);
  }
}

}  // namespace Grimwick::BehaviorItems
