#pragma once

#include "engine/core/Object.h"
#include "game/characters/IJoystickAim.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::Controller {

class ControllerPlayer;

// Keyboard and gamepad in place of the gameplay screen's buttons: presses reach the player controller's
// button handlers, the aim keys or the right stick aim beside the screen's stick, and the change-weapon button (and
// a weapon running out) picks the next usable weapon. Input scripts go through the same input layer,
// so they reach the same handlers. The key map is in the README.
//
// Template field: "player" (the ControllerPlayer; the registered one when left out).
class PlayerInput : public MyMonoBehavior, public IJoystickAim {
 public:
  static constexpr float kStickPush = 0.5f;

  PlayerInput() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<ControllerPlayer> player;

  float Horizontal() const override { return _aim.x; }
  float Vertical() const override { return _aim.y; }
  engine::Vector2 Direction() const override { return _aim; }

  // The next weapon after the one in hand that is owned and not worn out (bare hands always are), in
  // the one order of WeaponCycle; through the gameplay screen while it is up.
  void ChangeWeapon();

  void UpdateNew() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  ControllerPlayer* Player();
  void OnWeaponWornOut();
  void ReadAim();
  void Steer();

  engine::Vector2 _aim;
  int _steering = 0;
  bool _listening = false;
};

}  // namespace Grimwick::Controller
