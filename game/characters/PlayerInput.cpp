/*
 * Polls the input layer once per update and passes the result to the ControllerPlayer. Buttons
 * become handler calls on the press, the horizontal axis becomes move and stop calls when its sign
 * changes, and the aim is stored for the player to read through the IJoystickAim interface
 * registered in Start. A weapon change comes from a key or from the ChangeWeapon event, and both
 * end in ChangeWeapon. OnDestroy undoes the two registrations made in Start.
 */
#include "game/characters/PlayerInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/templates/FieldReader.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/IWeaponSwitch.h"
#include "game/weapons/ManagerWeapon.h"
#include "game/weapons/WeaponCycle.h"

namespace Grimwick::Controller {

using engine::Input;
using engine::KeyCode;

namespace {
// Gives one answer for the whole list, so two of its keys going down in the same frame still cause
// one action.
bool AnyDown(std::initializer_list<KeyCode> keys) {
  return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); });
}
// Holding both keys cancels out to 0.
float KeyAxis(KeyCode negative, KeyCode positive) {
  return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}
}  // namespace

void PlayerInput::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("player", player); }

ControllerPlayer* PlayerInput::Player() {
  // The registered player fills in only while the reference is empty; one set by the template is
  // kept.
  if (auto* playerService = ServiceLocator::TryGet<ControllerPlayer>(); !player && playerService) {
    player = playerService;
  }
  return player.Get();
}

void PlayerInput::Start() {
  if (ControllerPlayer* p = Player()) p->SetKeyAim(this);
  if (auto* events = ServiceLocator::TryGet<Manager::ManagerEvents>()) {
    events->AddListener(Manager::MyEventId::ChangeWeapon, engine::Callback::Bind(this, &PlayerInput::OnWeaponWornOut));
    _listening = true;
  }
}

void PlayerInput::OnDestroy() {
  // The _listening flag limits the removal to a listener that Start really added.
  if (auto* eventsService = ServiceLocator::TryGet<Manager::ManagerEvents>(); _listening && eventsService) {
    eventsService->RemoveListener(Manager::MyEventId::ChangeWeapon,
                                  engine::Callback::Bind(this, &PlayerInput::OnWeaponWornOut));
  }
  // Uses the stored reference, not Player(), so teardown does not pick up a new player. The
  // comparison leaves an aim source set by someone else in place.
  if (ControllerPlayer* p = player.Get(); p && p->keyAim == this) p->SetKeyAim(nullptr);
}

void PlayerInput::ChangeWeapon() {
  // The screen's switch, when there is one, so its layout changes in the same frame as the weapon.
  if (auto* weaponSwitch = ServiceLocator::TryGet<Manager::IWeaponSwitch>()) {
    weaponSwitch->ChangeWeapon();
    return;
  }
  ControllerPlayer* p = Player();
  if (!p || !p->characterState || !ServiceLocator::ServiceAvailable<Manager::ManagerWeapon>()) return;
  const WeaponName current = p->characterState->currentWeapon;
  const WeaponName next = Manager::WeaponCycle::Next(ServiceLocator::GetService<Manager::ManagerWeapon>(), current);
  if (next == current) return;
  // OnChangeWeapon takes no argument, so the new weapon has to be stored before the call.
  p->characterState->currentWeapon = next;
  p->OnChangeWeapon();
}

void PlayerInput::OnWeaponWornOut() {
  // The screen listens to the same event and makes the switch itself; a second pick would skip a weapon.
  if (ServiceLocator::ServiceAvailable<Manager::IWeaponSwitch>()) return;
  ChangeWeapon();
}

void PlayerInput::ReadAim() {
  float x = Input::GetAxis("AimX") + KeyAxis(KeyCode::F, KeyCode::H);
  float y = Input::GetAxis("AimY") + KeyAxis(KeyCode::G, KeyCode::T);
  // Stick and keys add up, so 0.8 plus a held key gives 1.8 and is cut to 1. Each axis is clamped
  // separately.
  _aim = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
}

// Acts on changes alone: an axis going 0.6, 0.7, 0.4 gives one MoveRight and then one StopMove.
// The player is used without a null check, so the caller must have checked it, as UpdateNew does.
void PlayerInput::Steer() {
  float axis = Input::GetAxis("Horizontal");
  int direction = axis > kStickPush ? 1 : (axis < -kStickPush ? -1 : 0);
  if (direction == _steering) return;
  _steering = direction;
  ControllerPlayer* p = Player();
  if (direction > 0) {
    p->MoveRight();
  } else if (direction < 0) {
    p->MoveLeft();
  } else {
    p->StopMove();
  }
}

void PlayerInput::UpdateNew() {
  // While this returns early, the aim and steering keep their last values; a stick released
  // meanwhile is noticed on the first update that gets through.
  ControllerPlayer* p = Player();
  // Keys pressed on a full-screen ad (Escape, B, A close it) are the ad's, not the fighter's.
  if (!p || engine::EventSystem::ScreenCovered()) return;
  ReadAim();
  Steer();
  if (AnyDown({KeyCode::Space, KeyCode::W, KeyCode::UpArrow, KeyCode::GamepadA})) p->OnJump();
  if (AnyDown({KeyCode::J, KeyCode::GamepadX})) p->OnBunch();
  if (AnyDown({KeyCode::K, KeyCode::GamepadB})) p->OnKick();
  if (AnyDown({KeyCode::L, KeyCode::GamepadY})) p->OnMeleWeponAttack();
  if (AnyDown({KeyCode::E, KeyCode::GamepadRightShoulder})) p->OnInteract();
  if (AnyDown({KeyCode::R, KeyCode::GamepadDPadUp})) p->MoveUp();
  if (AnyDown({KeyCode::V, KeyCode::GamepadDPadDown})) p->MoveDown();
  if (AnyDown({KeyCode::Q, KeyCode::GamepadLeftShoulder})) ChangeWeapon();
}

}  // namespace Grimwick::Controller
