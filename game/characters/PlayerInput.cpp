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
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::Controller {

using engine::Input;
using engine::KeyCode;

namespace {
bool AnyDown(std::initializer_list<KeyCode> keys) {
  return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); });
}
float KeyAxis(KeyCode negative, KeyCode positive) {
  return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}
}  // namespace

void PlayerInput::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("player", player); }

ControllerPlayer* PlayerInput::Player() {
  if (!player && ServiceLocator::ServiceAvailable<ControllerPlayer>()) {
    player = ServiceLocator::GetService<ControllerPlayer>();
  }
  return player.Get();
}

void PlayerInput::Start() {
  if (ControllerPlayer* p = Player()) p->SetKeyAim(this);
  if (ServiceLocator::ServiceAvailable<Manager::ManagerEvents>()) {
    ServiceLocator::GetService<Manager::ManagerEvents>()->AddListener(
        Manager::MyEventId::ChangeWeapon, engine::Callback::Bind(this, &PlayerInput::ChangeWeapon));
    _listening = true;
  }
}

void PlayerInput::OnDestroy() {
  if (_listening && ServiceLocator::ServiceAvailable<Manager::ManagerEvents>()) {
    ServiceLocator::GetService<Manager::ManagerEvents>()->RemoveListener(
        Manager::MyEventId::ChangeWeapon, engine::Callback::Bind(this, &PlayerInput::ChangeWeapon));
  }
  if (ControllerPlayer* p = player.Get(); p && p->keyAim == this) p->SetKeyAim(nullptr);
}

void PlayerInput::ChangeWeapon() {
  ControllerPlayer* p = Player();
  if (!p || !p->characterState || !ServiceLocator::ServiceAvailable<Manager::ManagerWeapon>()) return;
  auto& weapons = ServiceLocator::GetService<Manager::ManagerWeapon>()->weapons;
  if (weapons.empty()) return;
  WeaponName current = p->characterState->currentWeapon;
  std::size_t at = 0;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    if (weapons[i].first == current) at = i;
  }
  for (std::size_t step = 1; step <= weapons.size(); ++step) {
    const auto& [name, detail] = weapons[(at + step) % weapons.size()];
    bool usable = name == WeaponName::kick_and_punch || (detail.level > 0 && detail.hpCurrent > 0);
    if (!usable) continue;
    if (name == current) return;
    p->characterState->currentWeapon = name;
    p->OnChangeWeapon();
    return;
  }
}

void PlayerInput::ReadAim() {
  float x = Input::GetAxis("AimX") + KeyAxis(KeyCode::F, KeyCode::H);
  float y = Input::GetAxis("AimY") + KeyAxis(KeyCode::G, KeyCode::T);
  _aim = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
}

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
