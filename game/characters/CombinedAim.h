#pragma once

#include "game/characters/IJoystickAim.h"

namespace Grimwick::Controller {

// The one aim the player's controller reads, made of the on-screen stick and the keys, gamepad and
// scripted axes: whichever is pushed counts, the stick first when both are. Neither source is owned.
class CombinedAim : public IJoystickAim {
 public:
  // Beyond this on either axis (strictly) an aim counts as pushed.
  static constexpr float kPush = 0.5f;

  const IJoystickAim* stick = nullptr;
  const IJoystickAim* keys = nullptr;

  static bool Pushed(const IJoystickAim& aim);
  bool Pushed() const { return Pushed(*this); }

  // The source that decides now: the first one pushed, else whichever is there (stick first); null
  // with neither.
  const IJoystickAim* Current() const;

  float Horizontal() const override;
  float Vertical() const override;
  engine::Vector2 Direction() const override;
};

}  // namespace Grimwick::Controller
