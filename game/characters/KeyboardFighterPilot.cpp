/*
 * Polls the input each frame and passes it to the fighter that Stick finds. Steering goes to the
 * fighter's Movement, and jumps use its jumpIndex, which the fighter's own landing code resets.
 */
#include "game/characters/KeyboardFighterPilot.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/ControllerStick.h"
#include "game/characters/Movement.h"

namespace Grimwick::Controller {

using engine::Input;
using engine::KeyCode;

void KeyboardFighterPilot::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("fighter", fighter); }

ControllerStick* KeyboardFighterPilot::Stick() {
  // The lookup is only for a fighter that was never set; the result may still be null, so callers
  // check it.
  if (!fighter.WasSet()) fighter = gameObject()->GetComponent<ControllerStick>();
  return fighter.Get();
}

void KeyboardFighterPilot::OnJump() {
  ControllerStick* stick = Stick();
  if (!stick || !stick->characterState || !stick->controllerAnimator) return;
  BehaviorBase::CharacterState& s = *stick->characterState;
  if (!s.CanJump() && !s.CanJumpX2()) return;
  if (stick->jumpIndex > 2) return;
  // Clears the fall speed before the jump, as the player's controller does, but there is no combo
  // check and no key is queued.
  stick->StopFall();
  stick->controllerAnimator->Jump(stick->jumpIndex);
  stick->jumpIndex += 1;
}

void KeyboardFighterPilot::Steer(int direction) {
  _steering = direction;
  ControllerStick* stick = Stick();
  if (stick && stick->movement) stick->movement->SetDirection({static_cast<float>(direction), 0, 0});
}

void KeyboardFighterPilot::UpdateNew() {
  float axis = Input::GetAxis("Horizontal");
  // Anything from -0.5 to 0.5 counts as centred, so 0.4 stops and 0.6 steers right at full
  // strength.
  int direction = axis > 0.5f ? 1 : (axis < -0.5f ? -1 : 0);
  // Only changes are sent, so a held direction does not overwrite on each frame what other code
  // gave Movement.
  if (direction != _steering) Steer(direction);
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::W) || Input::GetKeyDown(KeyCode::UpArrow) ||
      Input::GetKeyDown(KeyCode::GamepadA)) {
    OnJump();
  }
}

}  // namespace Grimwick::Controller
