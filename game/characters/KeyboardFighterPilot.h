#pragma once

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::Controller {

class ControllerStick;

// Steers a fighter straight from the keyboard or gamepad: left and right (arrows, A/D, the d-pad or the
// "Horizontal" axis) walk and run, jump (Space, W, Up or the gamepad's A) jumps and jumps again in the
// air. It stands in for the gameplay screen's buttons on test levels and in scripted runs, applying the
// same jump rule as the player's controller.
//
// Template field: "fighter" (the ControllerStick to steer; the one on the same object when left out).
class KeyboardFighterPilot : public MyMonoBehavior {
 public:
  KeyboardFighterPilot() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<ControllerStick> fighter;

  // The jump button: refused while busy, locked out or past the second jump.
  void OnJump();
  // -1, 0 or 1.
  void Steer(int direction);

  void UpdateNew() override;

 private:
  ControllerStick* Stick();

  int _steering = 0;
};

}  // namespace Grimwick::Controller
