#pragma once

#include <vector>

#include "game/core/MyMonoBehavior.h"
#include "game/enemies/AiSkill.h"

namespace engine {
class FieldReader;
}

namespace Grimwick {
namespace Manager {
class ManagerAnimDuration;
}
namespace BehaviorBase {
class CharacterState;
class Movement;
}  // namespace BehaviorBase
namespace Controller {
class ControllerAi;
}
}  // namespace Grimwick

namespace Grimwick::BehaviorAI {

class AI;

// Fires one of the enemy's skills at random whenever its timer allows: after a skill that started the
// enemy rests for the skill's length plus `coldDown`, after one that could not start for half a second;
// the timer only runs while the enemy is not busy. Stepped by the enemy's AI after it has thought.
//
// Template fields: "skills" (names), "coldDown".
class AIAttack : public MyMonoBehavior {
 public:
  static constexpr float kRetry = 0.5f;

  AIAttack() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  std::vector<AiSkill> skills;
  float coldDown = 10;
  bool canAttack = true;
  float delay = -1;
  BehaviorBase::Movement* movement = nullptr;
  BehaviorBase::CharacterState* characterState = nullptr;
  Controller::ControllerAi* controllerAi = nullptr;
  AI* ai = nullptr;
  const Manager::ManagerAnimDuration* mgAnimDuration = nullptr;

  float Attack(AiSkill skill);
  void OnAttack();
  void ResetAttackState(float deltaTime);
  void Step();

 protected:
  void Start() override;
};

}  // namespace Grimwick::BehaviorAI
