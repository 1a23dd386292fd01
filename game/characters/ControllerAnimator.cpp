/*
 * Moves a fighter's animation and its CharacterState together. Public calls first resolve the
 * sibling components through Links, then write `state` and send the graph a trigger of that name,
 * with Leave clearing `knockout` on the way whenever the next state is not a knock-down one.
 * Beside this runs a single countdown: SetTriggerWithCallback or SetAnimCompletedCallback arms it,
 * and FixedUpdateNew ticks it until the stored callback fires. Starting another state by
 * SetTrigger, Idle or Run does not stop that countdown; only arming a new one or cancelling does.
 */
#include "game/characters/ControllerAnimator.h"

#include <cstdio>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/KnockDown.h"

namespace Grimwick::Controller {

using BehaviorBase::CharacterState;

void ControllerAnimator::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("figure", figure); }

void ControllerAnimator::OnEnable() { Links(); }

// Looks the components up lazily, so a call made before OnEnable still works. True promises only
// characterState: the animator may stay null, which is why each use of it is checked separately.
bool ControllerAnimator::Links() {
  if (animator && characterState) return true;
  engine::GameObject* owner = gameObject();
  if (!owner) return false;
  if (!animator) animator = owner->GetComponent<engine::Animator>();
  if (!characterState) characterState = owner->GetComponent<CharacterState>();
  if (!figure) figure = owner->GetComponentInChildren<engine::SkeletonAnimation>(true);
  return characterState != nullptr;
}

// Takes the state being entered, not the one being left: hit_1 clears `knockout`, while dung_day
// keeps it because KnockDown::Is counts getting up as still down.
void ControllerAnimator::Leave(EState next) {
  // The graph's knock-down states raise `knockout`; nothing but a stand-up used to lower it, so a hit
  // that cut a knock-down short left the fighter standing, knocked out, for good.
  if (characterState && characterState->knockout && !KnockDown::Is(next)) characterState->knockout = false;
}

void ControllerAnimator::Trigger(EState state) {
  Leave(state);
  if (animator) animator->SetTrigger(EStateToString(state));
}

void ControllerAnimator::Idle(bool forceUpdate) {
  if (!Links()) return;
  // Already idle, a repeated call would send the trigger again; forceUpdate is for callers that
  // want exactly that, such as after a weapon change.
  if (!forceUpdate && characterState->state == EState::dung_yen) return;
  Trigger(EState::dung_yen);
  characterState->state = EState::dung_yen;
  characterState->idle = true;
}

void ControllerAnimator::Run(bool forceUpdate) {
  if (!Links()) return;
  EState s = characterState->state;
  // All four running states count as running, so switching between them, say when firing starts,
  // needs forceUpdate or Shooting. `idle` is left as it was.
  if (!forceUpdate && (s == EState::chay || s == EState::chay_can_chien || s == EState::run_and_shooting_pistol ||
                       s == EState::run_and_shooting_machinegun)) {
    return;
  }
  characterState->state = GetRunState();
  Trigger(characterState->state);
}

EState ControllerAnimator::GetRunState() const {
  if (!characterState) return EState::chay;
  switch (characterState->currentWeapon) {
    case WeaponName::pipe:
    case WeaponName::mechete:
    case WeaponName::axe:
      return EState::chay_can_chien;
    case WeaponName::pistol:
      return characterState->shooting ? EState::run_and_shooting_pistol : EState::chay;
    case WeaponName::machinegun:
      return characterState->shooting ? EState::run_and_shooting_machinegun : EState::chay;
    case WeaponName::kick_and_punch:
      break;
  }
  return EState::chay;
}

void ControllerAnimator::Walk() {
  if (!Links()) return;
  EState s = characterState->state;
  if (s == EState::walk_and_shooting_pistol || s == EState::walk_and_shooting_machinegun) return;
  EState target = GetWalkAndShotState();  // throws before anything changes
  characterState->state = target;
  Trigger(target);
}

EState ControllerAnimator::GetWalkAndShotState() const {
  WeaponName weapon = characterState ? characterState->currentWeapon : WeaponName::kick_and_punch;
  if (weapon == WeaponName::pistol) return EState::walk_and_shooting_pistol;
  if (weapon == WeaponName::machinegun) return EState::walk_and_shooting_machinegun;
  throw std::out_of_range("walking while shooting needs a gun, not " + std::string(WeaponNameToString(weapon)));
}

void ControllerAnimator::Shooting() {
  if (!Links()) return;
  // Firing keeps a runner running: with a pistol and `shooting` set, chay becomes
  // run_and_shooting_pistol, while from dung_yen the result is shot_pistol. `shooting` must be set
  // beforehand, or GetRunState answers plain chay.
  EState target = characterState->state == EState::chay ? GetRunState() : GetShotState();
  if (target != EState::unknown) SetTrigger(target, true);
}

EState ControllerAnimator::GetShotState() const {
  WeaponName weapon = characterState ? characterState->currentWeapon : WeaponName::kick_and_punch;
  if (weapon == WeaponName::pistol) return EState::shot_pistol;
  if (weapon == WeaponName::machinegun) return EState::shot_machinegun;
  return EState::unknown;
}

void ControllerAnimator::Jump(int jumpIndex) {
  // `idle` is not cleared here, so a second jump in the air still passes this check.
  if (!Links() || !characterState->idle) return;
  characterState->jump = true;
  characterState->state = EState::nhay;
  Leave(EState::nhay);
  if (!animator) return;
  // The jump triggers are "nhay_1" and "nhay_2"; formatted on the stack so a jump allocates nothing.
  char name[32];
  // The name is a string_view with no promised terminator, so its length is passed as the
  // precision. Index 2 gives "nhay_2".
  std::snprintf(name, sizeof name, "%.*s_%d", static_cast<int>(EStateToString(EState::nhay).size()),
                EStateToString(EState::nhay).data(), jumpIndex);
  animator->SetTrigger(name);
}

void ControllerAnimator::Stampede() {
  if (!Links() || !characterState->idle || characterState->state == EState::dap) return;
  characterState->state = EState::dap;
  // With `idle` down, Jump and another Stampede are refused until a later state raises it again.
  characterState->idle = false;
  Trigger(EState::dap);
}

void ControllerAnimator::SetTrigger(EState animName, bool idle) {
  if (!Links()) return;
  characterState->state = animName;
  characterState->idle = idle;
  Trigger(animName);
}

void ControllerAnimator::SetTriggerWithCallback(EState animName, bool idle, float duration,
                                                engine::Callback onCompleted) {
  // Drops the earlier state's completion so it cannot fire during the new one. The new timer is
  // armed even when SetTrigger finds no character state.
  CancelOnAnimationCompleted();
  SetTrigger(animName, idle);
  durationAnim = duration;
  onCompletedCallback = std::move(onCompleted);
}

void ControllerAnimator::SetBool(EState animName, bool idle, bool value) {
  if (!Links()) return;
  characterState->state = animName;
  characterState->idle = idle;
  Leave(animName);
  if (animator) animator->SetBool(EStateToString(animName), value);
}

void ControllerAnimator::SetAnimCompletedCallback(float duration, engine::Callback callbackCompleted) {
  onCompletedCallback = std::move(callbackCompleted);
  durationAnim = duration;
}

void ControllerAnimator::CancelOnAnimationCompleted() {
  onCompletedCallback = engine::Callback();
  durationAnim = -1;
}

void ControllerAnimator::OnChangeWeapon() {
  if (!Links()) return;
  engine::SkeletonAnimation* f = figure.Get();
  if (!f || !f->valid()) return;
  const char* skin = "default";
  switch (characterState->currentWeapon) {
    case WeaponName::pipe:
      skin = "pipe";
      break;
    case WeaponName::mechete:
      skin = "mechete";
      break;
    case WeaponName::axe:
      skin = "axe";
      break;
    // Guns and bare hands share the default skin.
    default:
      break;
  }
  f->skeleton().SetSkin(skin);
  // Slots keep the attachments of the previous skin until they are reset, so this must follow
  // SetSkin; ApplyNow then poses the figure again without waiting for its next update.
  f->skeleton().SetSlotsToSetupPose();
  f->ApplyNow();
}

void ControllerAnimator::ProgressResetState(float deltaTime) {
  // Also what makes a completion fire once: the step that crosses zero leaves the time at or below
  // it, so later steps stop here. A duration of 0.05 with steps of 0.02 fires on the third. Armed
  // with zero or less, such as the -1 of a state without a duration, it never fires.
  if (durationAnim <= 0) return;
  durationAnim -= deltaTime;
  if (durationAnim > 0 || !onCompletedCallback) return;
  // A copy: the completion usually starts the next timed state, which replaces the stored one.
  engine::Callback completed = onCompletedCallback;
  if (completed.OwnerAlive()) completed();
}

void ControllerAnimator::FixedUpdateNew() { ProgressResetState(engine::Time::deltaTime()); }

}  // namespace Grimwick::Controller
