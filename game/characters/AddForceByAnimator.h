#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class FieldReader;
class Rigidbody2D;
}  // namespace engine

namespace Grimwick::BehaviorBase {

// The push that animation data switches on for jumps and lunges: each time it is switched on it stops
// the body and applies `addForce` once, as a force over the next physics step. Its x is forward in the
// character's facing, so the same lunge works facing either way.
//
// Template fields: "addForce" ([x, y]), "body" (the Rigidbody2D); usually "enabled": false.
class AddForceByAnimator : public engine::Behaviour {
 public:
  AddForceByAnimator() : engine::Behaviour(0) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Vector2 addForce;
  engine::Ref<engine::Rigidbody2D> body;

 protected:
  void OnEnable() override;
};

}  // namespace Grimwick::BehaviorBase
