#pragma once

#include "game/core/MyMonoBehavior.h"

namespace engine {
class GameObject;
}

namespace Grimwick::BehaviorBase {
class CharacterState;
class Movement;
}  // namespace Grimwick::BehaviorBase

namespace Grimwick::BehaviorAI {

class AI;

// Walks the enemy towards its target while it is out of attack range; stands still otherwise. Stepped
// by the enemy's AI after it has thought.
class AIMoveToTarget : public MyMonoBehavior {
 public:
  AIMoveToTarget() : MyMonoBehavior(0) {}

  BehaviorBase::Movement* movement = nullptr;
  BehaviorBase::CharacterState* characterState = nullptr;
  AI* ai = nullptr;

  void OnMoveToTarget(const engine::GameObject& target);
  void Step();

 protected:
  void Start() override;
};

}  // namespace Grimwick::BehaviorAI
