#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class CapsuleCollider2D;
class FieldReader;
class Rigidbody2D;
}  // namespace engine

namespace Grimwick::Controller {
class ControllerAnimator;
}

namespace Grimwick::BehaviorBase {

class CharacterState;
class IAimSource;

// Walks and runs a character: each physics step turns the requested direction into horizontal velocity,
// picks the locomotion state, and turns the figure to face the way it goes. Vertical velocity is
// gravity's and the pushes'. In the air, pressed against an obstruction, it stops steering so the
// character slides down instead of clinging to the wall.
//
// Template field: "movementSpeed".
class Movement : public MyMonoBehavior {
 public:
  static constexpr int kProbeHits = 10;
  static constexpr float kWallProbeInterval = 0.15f;

  Movement() : MyMonoBehavior(kFixedUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  float movementSpeed = 5;
  bool CanMoveFixed = true;

  // Only the sign of x matters; the length is ignored.
  engine::Vector3 direction() const { return _direction; }
  void SetDirection(engine::Vector3 moveDirection) { _direction = moveDirection; }

  // Moving against the aim while firing.
  bool MoveBack() const;
  bool MoveAndShot() const;

  // The wall probe, run every 0.15 s.
  void FixCanMove();

  void FixedUpdateNew() override;

 protected:
  void Start() override;

 private:
  bool Links();
  void PlainMove();
  void ShootingMove();
  void Facing();
  float AimX() const;

  engine::Vector3 _direction;
  CharacterState* _state = nullptr;
  Controller::ControllerAnimator* _animator = nullptr;
  engine::Rigidbody2D* _body = nullptr;
  engine::CapsuleCollider2D* _capsule = nullptr;
  IAimSource* _aim = nullptr;
  bool _ownProbeClock = false;
  float _probeClock = 0;
  std::array<engine::RaycastHit2D, kProbeHits> _probe{};
};

}  // namespace Grimwick::BehaviorBase
