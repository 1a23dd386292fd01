#pragma once

#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick {
namespace BehaviorBase {
class CharacterState;
class ShotBehavior;
}  // namespace BehaviorBase
}  // namespace Grimwick

namespace Grimwick::BehaviorAI {

class AI;

// A gunner's trigger finger: while its target is beyond melee range but within `shotRange`, it fires
// bursts of `burst` seconds at the target's chest with `rest` seconds between them, through the same
// shooting behaviour the player uses. Stepped by the enemy's AI after it has thought.
//
// Template fields: "shotRange", "burst", "rest", "aimHeight".
class AIShot : public MyMonoBehavior {
 public:
  AIShot() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  float shotRange = 9;
  float burst = 1.0f;
  float rest = 1.6f;
  float aimHeight = 1.2f;

  bool Firing() const { return _firing; }
  void Step();

 protected:
  void Start() override;

 private:
  bool WantsToShoot();

  AI* _ai = nullptr;
  BehaviorBase::ShotBehavior* _shot = nullptr;
  BehaviorBase::CharacterState* _state = nullptr;
  float _clock = 0;
  bool _firing = false;
};

}  // namespace Grimwick::BehaviorAI
