#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/characters/EState.h"
#include "game/characters/InputKey.h"
#include "game/combat/ControllerCollision.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class Collider2D;
class FieldReader;
class Rigidbody2D;
}  // namespace engine

namespace Grimwick {
class ITakeDamage;
namespace Manager {
class ManagerAnimDuration;
}
namespace Controller {
class ControllerAnimator;
class ControllerStick;
}  // namespace Controller
}  // namespace Grimwick

namespace Grimwick::BehaviorBase {

class CharacterState;
class Movement;

// The melee behaviour of every fighter: single moves, the kick and punch chains and the three key
// sequences, each move played for its table duration with the next step as its completion, fed by the
// keys the controller queued. While the animation holds `attacking` up, every target in the attack zone
// is hit once per attack state; newcomers are hit as they enter.
//
// Template fields: "controllerCollision" (the attack zone's sensor), "reviveCollider".
class AttackBehavior : public MyMonoBehavior {
 public:
  static constexpr float kReviveBlast = 1.1f;
  static constexpr float kMoveMargin = 0.1f;

  AttackBehavior() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<Controller::ControllerCollision> controllerCollision;
  engine::Ref<engine::Collider2D> reviveCollider;
  CharacterState* characterState = nullptr;
  Controller::ControllerAnimator* controllerAnimator = nullptr;
  Controller::ControllerStick* controllerStick = nullptr;
  Movement* movement = nullptr;
  engine::Rigidbody2D* body = nullptr;
  const Manager::ManagerAnimDuration* mgAnimDuration = nullptr;

  std::int32_t indexComboDa = 0;
  std::int32_t indexComboDam = 0;
  std::int32_t indexComboDichChuyen_1 = 0;
  std::int32_t indexComboDichChuyen_2 = 0;
  std::int32_t indexComboMeleWeapon = 0;
  EState lastState = EState::unknown;

  // Each returns whether a move started.
  bool Dap();
  bool DaCao();
  bool NhayVucDay();
  bool ComboNhayDa1();
  bool ComboNhayDa2();
  bool ComboDa(bool needMove);
  bool ComboDam(bool needMove);
  bool CanComboDa(bool needMove);
  bool CanComboDam(bool needMove);
  bool ComboDichChuyen1();
  bool ComboDichChuyen2();
  bool ComboMeleWeapon();
  bool CanComboDichChuyen1();
  bool CanComboDichChuyen2();
  // No guard: the revive happens whatever the character was doing.
  void Revive();

  bool InCombo() const;
  void CancelCombo();
  // Called by the damage receiver before a melee hit lands on this character.
  void ConfigTakeDamage() { CancelCombo(); }

  // The attack zone announces a newcomer.
  void OnTriggerEnterEnemy(ITakeDamage& takeDamageBehavior);
  bool Falling() const;

  void UpdateNew() override;

 protected:
  void Start() override;

 private:
  bool Links();
  void StartMove(EState move, engine::Callback completion);
  bool CanAct() const;
  bool Grounded();
  bool Moving() const;
  bool Chain(std::int32_t& counter, InputKey key, EState first, bool needMove, engine::Callback next);
  bool Sequence(std::int32_t& counter, InputKey key, std::int32_t length, EState first, engine::Callback next);
  void AttackEnemy();
  void UseWeapon();
  void PrepareForAttack(float animDuration);

  // Completion actions.
  void EndDap();
  void EndDaCao();
  void EndNhayVucDay();
  void EndComboNhayDa1();
  void EndComboNhayDa2();
  void NextComboDa();
  void NextComboDam();
  void NextComboDichChuyen1();
  void NextComboDichChuyen2();
  void NextComboMeleWeapon();
  void EndRevive();
  void ReviveColliderOff();

  std::vector<Controller::ControllerCollision::Entry> _targets;  // reused by AttackEnemy
};

}  // namespace Grimwick::BehaviorBase
