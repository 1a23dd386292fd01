#pragma once

#include "engine/core/Math.h"
#include "game/characters/CombinedAim.h"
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

// The player's controller: turns the buttons into steering, jumps, attack starts and interactions, the
// aim stick into firing, keeps the melee damage in line with the weapon in hand, and revives. There is
// one per level, registered as a service while it exists.
class ControllerPlayer : public ControllerStick {
 public:
  static constexpr float kAimPush = CombinedAim::kPush;

  ControllerPlayer() : ControllerStick(kUpdate) {}

  // The screen's aim stick, and the keys, gamepad and scripted axes; firing follows whichever is pushed.
  IJoystickAim* joystickAim = nullptr;
  IJoystickAim* keyAim = nullptr;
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
  void SetKeyAim(IJoystickAim* keys) { keyAim = keys; }
  // What firing reads this frame: the stick or the keys, whichever is pushed.
  const CombinedAim& Aim();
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
  void DropStaleKeys();
  void PassToObjects(InputKey key);

  CombinedAim _aim;
};

}  // namespace Grimwick::Controller
