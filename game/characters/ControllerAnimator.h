#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/characters/EState.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class Animator;
class FieldReader;
class SkeletonAnimation;
}  // namespace engine

namespace Grimwick::BehaviorBase {
class CharacterState;
}

namespace Grimwick::Controller {

// Every animation change of a character goes through here: it writes `state` and `idle`, sends the
// graph the trigger of the same name, swaps the figure's skin with the weapon, and runs the one pending
// completion after a timed state. Completions run on the physics step from the duration table, never
// from the animation itself.
//
// Template field: "figure" (the SkeletonAnimation, usually on a child).
class ControllerAnimator : public MyMonoBehavior {
 public:
  ControllerAnimator() : MyMonoBehavior(kFixedUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::SkeletonAnimation> figure;
  engine::Animator* animator = nullptr;
  BehaviorBase::CharacterState* characterState = nullptr;
  // Time left before the pending completion; any value <= 0 means none is pending.
  float durationAnim = -1;
  engine::Callback onCompletedCallback;

  void Idle(bool forceUpdate);
  void Run(bool forceUpdate);
  EState GetRunState() const;
  // Only for guns: throws std::out_of_range otherwise and changes nothing.
  void Walk();
  EState GetWalkAndShotState() const;
  void Shooting();
  // `unknown` when the weapon in hand is not a gun.
  EState GetShotState() const;
  void Jump(int jumpIndex);
  void Stampede();
  void SetTrigger(EState animName, bool idle);
  void SetTriggerWithCallback(EState animName, bool idle, float duration, engine::Callback onCompleted);
  // Writes `state` and `idle`, and sets the graph's bool of that state's name to `value`.
  void SetBool(EState animName, bool idle, bool value);
  void SetAnimCompletedCallback(float duration, engine::Callback callbackCompleted);
  void CancelOnAnimationCompleted();
  // Shows the skin of the weapon in hand in this very frame.
  void OnChangeWeapon();

  // The completion timer; run every physics step.
  void ProgressResetState(float deltaTime);

  void FixedUpdateNew() override;

 protected:
  void OnEnable() override;

 private:
  bool Links();
  void Leave(EState next);
  void Trigger(EState state);
};

}  // namespace Grimwick::Controller
