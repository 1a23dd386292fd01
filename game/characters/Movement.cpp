/*
 * Turns the requested direction into velocity, animation and facing once per fixed step, provided
 * CanMoveFixed is up and Links has found the state, animator and body. CanRun selects between
 * ShootingMove and PlainMove followed by Facing, so a firing character is not turned by its
 * direction. FixCanMove writes CanMoveFixed on a slower clock, driven by ManagerInvoke or, without
 * that service, by the step itself. The running flag carries over between steps and tells
 * ShootingMove when the character has just stopped.
 */
#include "game/characters/Movement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/IAimSource.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::BehaviorBase {

void Movement::ReadFields(engine::FieldReader& fields) { fields.Read("movementSpeed", movementSpeed); }

bool Movement::Links() {
  // The capsule and the aim are optional: they are searched for while one of these three is still
  // missing, and the rest of the code copes with both being null.
  if (_state && _animator && _body) return true;
  engine::GameObject* owner = gameObject();
  if (!_state) _state = owner->GetComponent<CharacterState>();
  if (!_animator) _animator = owner->GetComponent<Controller::ControllerAnimator>();
  if (!_body) _body = owner->GetComponent<engine::Rigidbody2D>();
  if (!_capsule) _capsule = owner->GetComponent<engine::CapsuleCollider2D>();
  if (!_aim) {
    for (const auto& c : owner->Components()) {
      // With several aim sources on the owner, the last one in component order wins.
      if (auto* aim = c->As<IAimSource>()) _aim = aim;
    }
  }
  return _state && _animator && _body;
}

void Movement::Start() {
  Links();
  // The probe is bound to this character's object, so it pauses while the character is switched off.
  if (ServiceLocator::ServiceAvailable<Manager::ManagerInvoke>()) {
    ServiceLocator::GetService<Manager::ManagerInvoke>()->InvokeRepeating(
        kWallProbeInterval, engine::Callback::Bind(this, &Movement::FixCanMove), gameObject(), kWallProbeInterval,
        "notset");
  } else {
    _ownProbeClock = true;
  }
}

float Movement::AimX() const { return _aim ? _aim->AimDirection().x : 0.0f; }

// The product is negative when the two signs differ. Standing still, or having no aim source,
// gives 0 and therefore false.
bool Movement::MoveBack() const { return _direction.x * AimX() < 0; }

bool Movement::MoveAndShot() const { return _state && _state->shooting; }

void Movement::FixedUpdateNew() {
  if (_ownProbeClock) {
    _probeClock += engine::Time::deltaTime();
    if (_probeClock >= kWallProbeInterval) {
      // Subtracting keeps the overshoot: a clock at 0.16 goes on from 0.01, so probes average 0.15
      // s apart.
      _probeClock -= kWallProbeInterval;
      FixCanMove();
    }
  }
  if (!CanMoveFixed || !Links()) return;
  if (_state->CanRun()) {
    if (_state->shooting) {
      ShootingMove();
    } else {
      PlainMove();
      Facing();
    }
    return;
  }
  // Attacking or reeling: the animation's own motion stays; only a character left standing idles.
  if (_state->CanIdle()) _animator->Idle(false);
  _state->running = false;
}

void Movement::PlainMove() {
  float vy = _body->velocity().y;
  if (_direction.x > 0 || _direction.x < 0) {
    _body->SetVelocity({_direction.x > 0 ? movementSpeed : -movementSpeed, vy});
    if (!_state->jump) _animator->Run(false);
    _state->running = true;
  } else {
    _body->SetVelocity({0, vy});
    if (!_state->jump) _animator->Idle(false);
    _state->running = false;
  }
}

void Movement::ShootingMove() {
  float vy = _body->velocity().y;
  bool back = MoveBack();
  // With movementSpeed 5, direction x 1 and aim x -0.5, the product is -0.5, so the character
  // backs off at 2.5 and walks instead of running.
  float speed = (back ? 0.5f : 1.0f) * movementSpeed;
  if (_direction.x > 0 || _direction.x < 0) {
    _body->SetVelocity({_direction.x > 0 ? speed : -speed, vy});
    if (!_state->jump) {
      if (back) {
        _animator->Walk();
      } else {
        _animator->Run(false);
      }
    }
    _state->running = true;
  } else {
    _body->SetVelocity({0, vy});
    // Just stopped: stand and fire.
    if (!_state->jump && _state->running) _animator->Shooting();
    _state->running = false;
  }
}

void Movement::Facing() {
  engine::Transform& t = transform();
  engine::Vector3 s = t.localScale();
  if (_direction.x > 0) {
    t.SetLocalScale({1, s.y, s.z});
  } else if (_direction.x < 0) {
    t.SetLocalScale({-1, s.y, s.z});
  }
}

void Movement::FixCanMove() {
  if (!Links()) return;
  // Standing on ground lifts the block at once, so a wall stops steering in the air but not on the
  // floor.
  if (_state->IsGrounded(CharacterState::kGroundProbe)) {
    CanMoveFixed = true;
    return;
  }
  engine::Vector3 p = transform().position();
  engine::Vector2 size = _capsule ? _capsule->size() : engine::Vector2{0.5f, 1.0f};
  engine::Vector2 facing = transform().lossyScale().x > 0 ? engine::Vector2::Right() : engine::Vector2::Left();
  // The ray starts one capsule height above the position and reaches 0.1 past the half width. With
  // the fallback size that is 1.0 up and 0.35 long.
  int hits = engine::Physics2D::Raycast({p.x, p.y + size.y}, facing, size.x * 0.5f + 0.1f, _probe.data(), kProbeHits);
  for (int i = 0; i < hits; ++i) {
    engine::Collider2D* c = _probe[static_cast<std::size_t>(i)].collider;
    if (c && c->gameObject()->CompareTag("obstructions")) {
      CanMoveFixed = false;
      return;
    }
  }
  CanMoveFixed = true;
}

}  // namespace Grimwick::BehaviorBase
