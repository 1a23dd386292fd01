#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "game/characters/EState.h"
#include "game/combat/HitData.h"
#include "game/combat/ITakeDamage.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
class GameObject;
class Template;
}  // namespace engine

namespace Grimwick {
namespace Manager {
class ManagerAnimDuration;
}
namespace Controller {
class ControllerAnimator;
}
}  // namespace Grimwick

namespace Grimwick::BehaviorBase {

class AttackBehavior;
class CharacterState;

// A fighter's damage receiver: decides whether a melee hit lands (facing, knock-down, protection and a
// half-second guard against repeats of the same attack state), takes the health, plays the reaction the
// attack calls for, keeps the victim out of action meanwhile, shows the hit effect, and runs the death
// once. It also answers the "AfterTakeDamage" call of the knock-down reactions with the stand-up.
//
// Template fields: "hitEffect" (a pooled template), "delayAfterTakeDamage".
class TakeDamageBehavior : public MyMonoBehavior, public ITakeDamage {
 public:
  static constexpr float kHeavyLockOut = 1.5f;
  static constexpr float kReactionMargin = 0.5f;
  static constexpr float kDeathLockOut = 4.0f;
  static constexpr float kStandUpLockOut = 1.0f;
  static constexpr std::size_t kHitRoom = 16;
  static constexpr std::size_t kHitEffectsAtOnce = 6;

  TakeDamageBehavior() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  const engine::Template* hitEffect = nullptr;
  float delayAfterTakeDamage = 0.5f;
  engine::Callback cbDied;
  CharacterState* characterState = nullptr;
  Controller::ControllerAnimator* controllerAnimator = nullptr;
  AttackBehavior* attackBehavior = nullptr;
  const Manager::ManagerAnimDuration* mgAnimDuration = nullptr;

  void TakeDamage(CharacterState& beaterState) override;
  void TakeDamage(engine::GameObject* from, float damage) override;
  bool CanTakeDamage() override;
  void SetCallbackDied(engine::Callback callback) { cbDied = std::move(callback); }

  const std::vector<HitData>& hitDatas() const { return _hitDatas; }

  // The reaction a victim plays to `attack`; `unknown` when the attack does not hurt.
  EState ReactionFor(EState attack);
  // Vertical placement of the hit effect for a reaction.
  static float EffectHeight(EState reaction);
  // Whether `attacker` is facing the victim at `victimX` (equal x counts as in front).
  static bool Forward(const CharacterState& attacker, float victimX);

  void UpdateNew() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool Links();
  bool CanBeHit(CharacterState& beaterState);
  bool Beaten(const CharacterState& beaterState) const;
  void ApplyHit(engine::GameObject* beater, EState attack, float damage);
  void Died(engine::GameObject* beater);
  void TurnTowards(engine::GameObject* beater);
  void ShowHitEffect(EState reaction);
  void AfterTakeDamage();
  void StandUp(EState state);

  // Completions.
  void EndReaction();
  void EndDeath();
  void EndStandUp();

  std::vector<HitData> _hitDatas;
};

}  // namespace Grimwick::BehaviorBase
