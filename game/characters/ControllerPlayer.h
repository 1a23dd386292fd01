#pragma once

#include "engine/core/Math.h"
#include "game/characters/ControllerStick.h"

namespace Grimwick {
namespace Manager {
class ManagerWeapon;
}
namespace BehaviorBase {
class ShotBehavior;
}
}  // namespace Grimwick

namespace Grimwick::Controller {

class IJoystickAim;

// The player's controller: turns the buttons into steering, jumps, attack starts and interactions, the
// aim stick into firing, keeps the melee damage in line with the weapon in hand, and revives. There is
// one per level, registered as a service while it exists.
class ControllerPlayer : public ControllerStick {
 public:
  static constexpr float kAimPush = 0.5f;

  ControllerPlayer() : ControllerStick(kUpdate) {}

  IJoystickAim* joystickAim = nullptr;
  Manager::ManagerWeapon* mgWeapon = nullptr;
  BehaviorBase::ShotBehavior* shotBehavior = nullptr;

  void OnJump();
  void OnBunch();
  void OnKick();
  void OnInteract();
  void OnMeleWeponAttack();
  void MoveLeft();
  void MoveRight();
  void StopMove();
  void MoveUp();
  void MoveDown();
  void Movement(engine::Vector3 direction);
  // The stick stays the caller's; null stops reading it.
  void SetJoyStickAim(IJoystickAim* joystickObj) { joystickAim = joystickObj; }
  // After `currentWeapon` changed.
  void OnChangeWeapon();
  bool WeaponAvailable() const;
  void ConfigDamage();
  void Revive();

  // Aiming and firing from the stick; run every frame.
  void CheckAndShot();

  void UpdateNew() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LookUp() override;

 private:
  bool Free() const;
  bool InCombo() const;
  void PassToObjects(InputKey key);
};

}  // namespace Grimwick::Controller
