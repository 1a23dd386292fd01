#pragma once

#include <cstdint>

namespace Grimwick::Manager {

// The event bus's events. The numbers are stable: saved traces and tools refer to them.
enum class MyEventId : std::int32_t {
  UpdateCoin = 0,
  ForceUpdateCameraPosition = 1,
  ShowEffectBtnInteract = 2,
  HideEffectBtnInteract = 3,
  ShowBtnUpDown = 4,
  HideBtnUpDown = 5,
  ChangeWeapon = 6,
  UpdateWeaponDetail = 7,
  Rescued = 8,
};

}  // namespace Grimwick::Manager
