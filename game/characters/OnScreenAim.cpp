/*
 * Forwards aim queries to the engine's on-screen joystick, resolving the reference anew on each
 * call, so a stick destroyed during play yields zero instead of a dangling pointer.
 */
#include "game/characters/OnScreenAim.h"

#include "engine/ui/Joystick.h"

namespace Grimwick::Controller {

float OnScreenAim::Horizontal() const {
  const engine::Joystick* stick = joystick.Get();
  return stick ? stick->Horizontal() : 0;
}

float OnScreenAim::Vertical() const {
  const engine::Joystick* stick = joystick.Get();
  return stick ? stick->Vertical() : 0;
}

engine::Vector2 OnScreenAim::Direction() const {
  const engine::Joystick* stick = joystick.Get();
  return stick ? stick->Direction() : engine::Vector2{};
}

}  // namespace Grimwick::Controller
