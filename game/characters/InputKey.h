#pragma once

#include <cstdint>

namespace Grimwick {

// What a character was asked to do, as the combo queue and the interactable objects see it.
enum class InputKey : std::int32_t {
  Left = 0,
  Right = 1,
  Up = 2,
  Down = 3,
  Kick = 4,
  Bunch = 5,
  Jump = 6,
  Interact = 7,
  Unknown = 8,  // the head of an empty queue
  MeleWeaponAttack = 9,
};

}  // namespace Grimwick
