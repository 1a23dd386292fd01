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
namespace BehaviorItems {
class HitStop;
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
// Template fields: "hitEffect" (a pooled template), "hitEffectPool" (copies it adds to the level's pool),
// "delayAfterTakeDamage".
class TakeDamageBehavior : public MyMonoBehavior, public ITakeDamage {
 public:
  static constexpr float kHeavyLockOut = 1.5f;
  static constexpr float kReactionMargin = 0.5f;
  static constexpr float kDeathLockOut = 4.0f;
  static constexpr float kStandUpLockOut = 1.0f;
  static constexpr std::size_t kHitRoom = 16;
  static constexpr std::size_t kHitEffectsAtOnce = 6;
  static constexpr int kMostHitEffects = 256;
  // The moment a knocked-down fighter lies free to kick its way up, before the stand-up would begin.
  static constexpr float kGetUpWindow = 0.5f;
  // How much larger the spark of a heavy blow is.
  static constexpr float kHeavySpark = 1.8f;

  TakeDamageBehavior() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  const engine::Template* hitEffect = nullptr;
  // Copies of `hitEffect` this fighter adds to the level's pool when it starts (the pool keeps at
  // least kHitEffectsAtOnce): measured in a crowd of fifty, a little under one spark per fighter shows
  // at the worst moment.
  std::size_t hitEffectPool = 1;
  float delayAfterTakeDamage = 0.5f;
  engine::Callback cbDied;
  CharacterState* characterState = nullptr;
  Controller::ControllerAnimator* controllerAnimator = nullptr;
  AttackBehavior* attackBehavior = nullptr;
  const Manager::ManagerAnimDuration* mgAnimDuration = nullptr;
  BehaviorItems::HitStop* hitStop = nullptr;

  void TakeDamage(CharacterState& beaterState) override;
  void TakeDamage(engine::GameObject* from, float damage) override;
  bool CanTakeDamage() override;
  void SetCallbackDied(engine::Callback callback) { cbDied = std::move(callback); }

  const std::vector<HitData>& hitDatas() const { return _hitDatas; }

  // The reaction a victim plays to `attack`; `unknown` when the attack does not hurt.
  EState ReactionFor(EState attack);
  // Blows that knock down (and the revive's blast): they stop time a moment and throw a bigger spark.
  static bool Heavy(EState reaction);
  // How long a reaction keeps the victim out of action.
  static float LockOut(EState reaction, float duration);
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
  void ShowHitEffect(EState reaction, bool heavy);
  void StopTime(engine::GameObject* beater);
  void AfterTakeDamage();
  void StandUp(EState state);

  // Completions.
  void EndReaction();
  void EndDeath();
  void EndStandUp();

  std::vector<HitData> _hitDatas;
};

}  // namespace Grimwick::BehaviorBase
