/*
 * Chooses one source afresh on every read and forwards the read to it whole, so the two sources
 * are never mixed.
 */
#include "game/characters/CombinedAim.h"

namespace Grimwick::Controller {

bool CombinedAim::Pushed(const IJoystickAim& aim) {
  const float h = aim.Horizontal();
  const float v = aim.Vertical();
  return h > kPush || h < -kPush || v > kPush || v < -kPush;
}

const IJoystickAim* CombinedAim::Current() const {
  if (stick && Pushed(*stick)) return stick;
  if (keys && Pushed(*keys)) return keys;
  // With nothing pushed past the threshold a source is still returned, so a slight tilt such as
  // 0.3 gets through.
  return stick ? stick : keys;
}

float CombinedAim::Horizontal() const {
  const IJoystickAim* aim = Current();
  return aim ? aim->Horizontal() : 0;
}

float CombinedAim::Vertical() const {
  const IJoystickAim* aim = Current();
  return aim ? aim->Vertical() : 0;
}

engine::Vector2 CombinedAim::Direction() const {
  const IJoystickAim* aim = Current();
  return aim ? aim->Direction() : engine::Vector2{};
}

}  // namespace Grimwick::Controller
