/*
 * Runs the timer between an enemy's attacks and starts a randomly drawn skill when it allows. Step
 * first counts the rest down, then tries to attack if canAttack is set. The skill itself is
 * carried out by ControllerAi, whose returned duration decides the next rest.
 */
#include "game/enemies/AIAttack.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ManagerAnimDuration.h"
#include "game/characters/Movement.h"
#include "game/core/ServiceLocator.h"
#include "game/enemies/AI.h"
#include "game/enemies/ControllerAi.h"

namespace Grimwick::BehaviorAI {

void AIAttack::ReadFields(engine::FieldReader& fields) {
  fields.Read("coldDown", coldDown);
  const bool given = fields.Has("skills");
  std::vector<AiSkill> read;
  fields.ReadEnumList("skills", read, AiSkillNames());
  // A template without the field keeps the current skills; one that gives an empty list is
  // reported as a failure.
  if (!given) return;
  if (read.empty()) fields.Fail("skills", "an enemy needs at least one skill");
  skills = std::move(read);
}

void AIAttack::Start() {
  movement = gameObject()->GetComponent<BehaviorBase::Movement>();
  characterState = gameObject()->GetComponent<BehaviorBase::CharacterState>();
  controllerAi = gameObject()->GetComponent<Controller::ControllerAi>();
  ai = gameObject()->GetComponent<AI>();
  mgAnimDuration = ServiceLocator::TryGet<Manager::ManagerAnimDuration>();
}

float AIAttack::Attack(AiSkill skill) {
  if (!controllerAi) return 0;
  switch (skill) {
    case AiSkill::ComboDam1:
      return controllerAi->ComboDam1();
    case AiSkill::ComboDam2:
      return controllerAi->ComboDam2();
    case AiSkill::ComboDa1:
      return controllerAi->ComboDa1();
    case AiSkill::ComboDa2:
      return controllerAi->ComboDa2();
    case AiSkill::DapCao:
      return controllerAi->DapCao();
  }
  return 0;
}

void AIAttack::ResetAttackState(float deltaTime) {
  // Busy (a move, a hit reaction): the rest does not count down.
  if (!characterState || characterState->delayDuration > 0) return;
  delay -= deltaTime;
  // delay starts at -1 and canAttack at true, so the first attack needs no wait.
  if (delay < 0) canAttack = true;
}

void AIAttack::OnAttack() {
  // These early returns leave canAttack set, so the attempt is repeated on the next step instead
  // of costing a rest.
  if (!ai || !ai->CanAttack()) return;
  if (!characterState || !characterState->Free()) return;
  if (skills.empty()) return;
  ai->FaceTarget();
  int i = engine::Random::Range(0, static_cast<int>(skills.size()));
  float t = Attack(skills[static_cast<std::size_t>(i)]);
  // A skill of 1.2 seconds with coldDown 10 gives 11.2; a result of 0 gives 0.5.
  delay = t > 0 ? t + coldDown : kRetry;
  canAttack = false;
}

void AIAttack::Step() {
  ResetAttackState(engine::Time::fixedDeltaTime());
  if (canAttack) OnAttack();
}

}  // namespace Grimwick::BehaviorAI
