#include "game/enemies/AIMoveToTarget.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterState.h"
#include "game/characters/Movement.h"
#include "game/enemies/AI.h"

namespace Grimwick::BehaviorAI {

void AIMoveToTarget::Start() {
  movement = gameObject()->GetComponent<BehaviorBase::Movement>();
  characterState = gameObject()->GetComponent<BehaviorBase::CharacterState>();
  ai = gameObject()->GetComponent<AI>();
}

void AIMoveToTarget::OnMoveToTarget(const engine::GameObject& target) {
  if (!movement) return;
  // The offset is passed unnormalised, so its length is the distance to the target.
  movement->SetDirection(target.transform().position() - transform().position());
}

void AIMoveToTarget::Step() {
  if (!movement || !ai) return;
  engine::GameObject* target = ai->currentTarget.Get();
  if (ai->CanMove() && target) {
    OnMoveToTarget(*target);
  } else {
    movement->SetDirection({0, 0, 0});
    // Standing in range between attacks, it keeps its eyes on the target rather than on where it was.
    if (ai->CanAttack() && characterState && characterState->Free()) ai->FaceTarget();
  }
}

}  // namespace Grimwick::BehaviorAI
