#pragma once

namespace Grimwick::Manager {

// Whoever answers a request for the next weapon (Q, a weapon wearing out) while it is registered in the
// service locator under this type: the gameplay screen, which also sets its controls for the weapon.
// Without one (a level opened on its own) the keyboard input switches by itself, in the same order.
class IWeaponSwitch {
 public:
  virtual ~IWeaponSwitch() = default;
  virtual void ChangeWeapon() = 0;
};

}  // namespace Grimwick::Manager
