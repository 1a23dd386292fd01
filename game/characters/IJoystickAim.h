#pragma once

#include "engine/core/Math.h"

namespace Grimwick::Controller {

// The aim stick as the player's controller reads it: each axis from -1 to 1 after the control's own
// dead zone, and the direction it points.
class IJoystickAim {
 public:
  virtual ~IJoystickAim() = default;
  virtual float Horizontal() const = 0;
  virtual float Vertical() const = 0;
  virtual engine::Vector2 Direction() const = 0;
};

}  // namespace Grimwick::Controller
