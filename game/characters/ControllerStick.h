#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/InputKey.h"
#include "game/characters/InputKeyQueue.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class Collider2D;
class FieldReader;
class SkeletonAnimation;
}  // namespace engine

namespace Grimwick::Manager {
class ManagerAnimDuration;
}

namespace Grimwick::BehaviorBase {
class AttachObjects;
class AttackBehavior;
class CharacterState;
class Movement;
}  // namespace Grimwick::BehaviorBase

namespace Grimwick::Controller {

class ControllerAnimator;

// The controller base of the player and the enemies: the queue of keys the combos read, the jump count
// of the double jump, landings, the safety net for a landing whose contact was missed, and the small
// operations that freeze, hide or release the character.
//
// Template field: "figure" (the SkeletonAnimation whose draw order SetSortingLayer changes).
class ControllerStick : public MyMonoBehavior {
 public:
  static constexpr float kFixMoveDelay = 0.5f;

  ControllerStick() : ControllerStick(kLateUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::SkeletonAnimation> figure;
  InputKeyQueue inputKeys;
  BehaviorBase::AttachObjects* attachObjects = nullptr;
  BehaviorBase::AttackBehavior* attackBehavior = nullptr;
  BehaviorBase::CharacterState* characterState = nullptr;
  ControllerAnimator* controllerAnimator = nullptr;
  BehaviorBase::Movement* movement = nullptr;
  engine::Collider2D* mainCollider = nullptr;
  engine::Rigidbody2D* body = nullptr;
  const Manager::ManagerAnimDuration* MgAnimDuration = nullptr;
  int jumpIndex = 1;
  float delayFixMove = 0;
  bool fixedMove = false;

  // The head of the queue as the combo logic reads it: Unknown when empty.
  InputKey PeekInputKey() const { return inputKeys.front(); }

  void CancleCombo() { inputKeys.clear(); }
  void StopFall();
  void Grounded();
  void ConfigPlayer(float delay, bool enableCollider, engine::RigidbodyType2D bodyType);
  void SetSortingLayer(const std::string& sortingLayername, int sortingOrder);
  void Lock(bool state);

  // The landing safety net; run every frame after the other per-frame work.
  void FixMove(float deltaTime);

  void LateUpdateNew() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  // A derived controller names the further lists it needs (kUpdate, kFixedUpdate); the late update that
  // runs the safety net is always joined.
  explicit ControllerStick(std::uint8_t hooks) : MyMonoBehavior(hooks | kLateUpdate) {}

  void Start() override;
  // Finds the sibling components; subclasses extend it and call it first.
  virtual void LookUp();

 private:
  void OnLandingCompleted();
};

}  // namespace Grimwick::Controller
