#pragma once

#include "engine/core/Object.h"
#include "game/characters/IJoystickAim.h"

namespace engine {
class Joystick;
}

namespace Grimwick::Controller {

// The screen's aim stick as the player's controller reads it; reads zero once the stick is gone.
class OnScreenAim : public IJoystickAim {
 public:
  engine::Ref<engine::Joystick> joystick;

  float Horizontal() const override;
  float Vertical() const override;
  engine::Vector2 Direction() const override;
};

}  // namespace Grimwick::Controller
