/*
 * Links a character's controller to its sibling components and keeps its jump and landing state
 * right. Start calls the virtual LookUp, so a subclass's own lookup runs too. A landing normally
 * arrives through OnCollisionEnter2D and Grounded, which play the landing animation and allow
 * jumping again. If that contact never comes, FixMove, run from the late update, notices a
 * character that stands on ground while still marked as jumping and ends the jump itself.
 */
#include "game/characters/ControllerStick.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/ManagerAnimDuration.h"
#include "game/characters/Movement.h"
#include "game/combat/AttachObjects.h"
#include "game/combat/AttackBehavior.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::Controller {

using BehaviorBase::CharacterState;

namespace {
// Stands in for the registered table where a character lives without the start-up services (tools).
const Manager::ManagerAnimDuration& FallbackDurations() {
  // Built on first use and shared by the characters that fall back to it, so the pointer LookUp
  // stores stays valid after the call.
  static const Manager::ManagerAnimDuration table;
  return table;
}
}  // namespace

void ControllerStick::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("figure", figure); }

void ControllerStick::Start() { LookUp(); }

void ControllerStick::LookUp() {
  engine::GameObject* owner = gameObject();
  characterState = owner->GetComponent<CharacterState>();
  controllerAnimator = owner->GetComponent<ControllerAnimator>();
  movement = owner->GetComponent<BehaviorBase::Movement>();
  mainCollider = owner->GetComponent<engine::Collider2D>();
  body = owner->GetComponent<engine::Rigidbody2D>();
  attackBehavior = owner->GetComponent<BehaviorBase::AttackBehavior>();
  attachObjects = owner->GetComponentInChildren<BehaviorBase::AttachObjects>(true);
  // A figure named by the template is kept; the search is only the default.
  if (!figure) figure = owner->GetComponentInChildren<engine::SkeletonAnimation>(true);
  // One of the two branches always supplies a table, so Grounded can use MgAnimDuration without a
  // null check once LookUp has run.
  MgAnimDuration = ServiceLocator::ServiceAvailable<Manager::ManagerAnimDuration>()
                       ? ServiceLocator::GetService<Manager::ManagerAnimDuration>()
                       : &FallbackDurations();
}

void ControllerStick::StopFall() {
  if (!body) return;
  engine::Vector2 v = body->velocity();
  // Only the vertical part is cleared: {3, -8} becomes {3, 0}, so a second jump does not start
  // with the speed of the fall. Upward speed is dropped as well.
  body->SetVelocity({v.x, 0});
}

void ControllerStick::OnCollisionEnter2D(const engine::Collision2D&) {
  // A contact can arrive before Start has run, so the links are fetched here if needed.
  if (!characterState) LookUp();
  // A contact alone proves nothing, since walls and ceilings collide too; the ground probe
  // decides.
  if (characterState && characterState->IsGrounded(CharacterState::kGroundProbe)) Grounded();
}

void ControllerStick::Grounded() {
  if (!characterState) return;
  // Must be read before `jump` is cleared below. Touching ground without a jump, or while knocked
  // out, plays no landing but still resets the jump count.
  if (!characterState->knockout && characterState->jump && controllerAnimator) {
    controllerAnimator->SetTriggerWithCallback(EState::cham_dat, false, MgAnimDuration->GetDuration(EState::cham_dat),
                                               engine::Callback::Bind(this, &ControllerStick::OnLandingCompleted));
  }
  jumpIndex = 1;
  characterState->jump = false;
}

void ControllerStick::OnLandingCompleted() {
  // Something else (a hit) may have taken over during the landing; then it is not ours to end.
  if (characterState->state != EState::cham_dat) return;
  // Reached through the callback bound in Grounded, which has already checked characterState.
  characterState->idle = true;
  characterState->state = EState::unknown;
}

void ControllerStick::ConfigPlayer(float delay, bool enableCollider, engine::RigidbodyType2D bodyType) {
  if (characterState) characterState->delayDuration = delay;
  if (mainCollider) mainCollider->SetEnabled(enableCollider);
  if (body) body->SetBodyType(bodyType);
}

void ControllerStick::SetSortingLayer(const std::string& sortingLayername, int sortingOrder) {
  if (engine::SkeletonAnimation* f = figure.Get()) f->SetSortingLayer(sortingLayername, sortingOrder);
}

void ControllerStick::Lock(bool state) {
  // The argument goes straight into `active`: false switches the character off and true switches
  // it on again.
  if (characterState) characterState->active = state;
}

void ControllerStick::FixMove(float deltaTime) {
  if (!characterState) return;
  CharacterState& s = *characterState;
  // Outside a jump the timer is refilled each frame, so the code below the countdown is reached
  // only when `jump` stays set through half a second of ground time.
  if (!s.jump) {
    delayFixMove = kFixMoveDelay;
    fixedMove = false;
  }
  // Only time spent standing on ground counts, the frame that resets the timer included; time in the air
  // does not.
  if (!s.IsGrounded(CharacterState::kGroundProbe)) return;
  delayFixMove -= deltaTime;
  if (delayFixMove > 0 || fixedMove) return;
  // The landing was missed, so the running or idle animation is requested directly, without the
  // landing state in between.
  if (controllerAnimator) {
    if (s.running) {
      controllerAnimator->Run(true);
    } else {
      controllerAnimator->Idle(true);
    }
  }
  // Keeps the repair from repeating; the next frame that finds `jump` false clears it and refills
  // the timer.
  fixedMove = true;
  jumpIndex = 1;
  s.jump = false;
}

void ControllerStick::LateUpdateNew() { FixMove(engine::Time::deltaTime()); }

}  // namespace Grimwick::Controller
