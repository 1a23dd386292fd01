#include "game/characters/ControllerPlayer.h"

#include "engine/animation/TweenMove.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/Movement.h"
#include "game/combat/AttachObjects.h"
#include "game/combat/AttackBehavior.h"
#include "game/combat/ShotBehavior.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::Controller {

void ControllerPlayer::Awake() {
  ServiceLocator::AddService(this);
  // Elevators glide their riders with it; made with the player, not in the frame of the first ride.
  if (!gameObject()->GetComponent<engine::TweenMove>()) gameObject()->AddComponent<engine::TweenMove>();
}

void ControllerPlayer::OnDestroy() { ServiceLocator::RemoveService(this); }

void ControllerPlayer::LookUp() {
  ControllerStick::LookUp();
  if (auto* weapon = ServiceLocator::TryGet<Manager::ManagerWeapon>()) {
    mgWeapon = weapon;
  }
  shotBehavior = gameObject()->GetComponent<BehaviorBase::ShotBehavior>();
  ConfigDamage();
}

bool ControllerPlayer::Free() const { return characterState && characterState->Free(); }

bool ControllerPlayer::InCombo() const { return attackBehavior && attackBehavior->InCombo(); }

// ---- buttons ----

void ControllerPlayer::OnJump() {
  if (!characterState) return;
  // During a combo the press is queued for the combo logic and no jump starts here.
  if (InCombo()) {
    inputKeys.push_back(InputKey::Jump);
    return;
  }
  if (!characterState->CanJump() && !characterState->CanJumpX2()) return;
  // jumpIndex is the number of the next jump: 1 and 2 go through, and the 3 left by the second
  // jump is refused until Grounded or FixMove puts it back to 1.
  if (jumpIndex > 2) return;
  StopFall();
  controllerAnimator->Jump(jumpIndex);
  jumpIndex += 1;
}

void ControllerPlayer::OnBunch() {
  if (!attackBehavior) return;
  if (Free()) {
    if (attackBehavior->ComboNhayDa1()) return;
    inputKeys.push_back(InputKey::Bunch);
    if (attackBehavior->ComboDam(true)) return;
    if (attackBehavior->ComboDichChuyen1()) return;
    if (!attackBehavior->ComboDichChuyen2()) DropStaleKeys();
  } else if (InCombo()) {
    inputKeys.push_back(InputKey::Bunch);
  }
}

void ControllerPlayer::OnKick() {
  if (!attackBehavior) return;
  if (Free()) {
    if (attackBehavior->ComboNhayDa2()) return;
    inputKeys.push_back(InputKey::Kick);
    if (attackBehavior->ComboDa(true)) return;
    if (attackBehavior->ComboDichChuyen1()) return;
    if (!attackBehavior->ComboDichChuyen2()) DropStaleKeys();
  } else if (InCombo()) {
    inputKeys.push_back(InputKey::Kick);
  } else {
    attackBehavior->NhayVucDay();
  }
}

void ControllerPlayer::OnInteract() {
  // Lying knocked down, only the get-up kick is open: no door or elevator takes a fighter on the floor.
  if (characterState && characterState->knockout) return;
  if (attachObjects && attachObjects->OnAttackToObjects(InputKey::Interact, engine::Callback())) return;
  if (!Free() || !attackBehavior) return;
  if (!attackBehavior->Dap()) attackBehavior->DaCao();
}

void ControllerPlayer::OnMeleWeponAttack() {
  if (!WeaponAvailable()) return;
  // Queued while stunned or landing, the swing would sit at the head where no punch or kick takes it.
  if (!Free() && !InCombo()) return;
  inputKeys.push_back(InputKey::MeleWeaponAttack);
  if (Free() && attackBehavior) attackBehavior->ComboMeleWeapon();
}

void ControllerPlayer::DropStaleKeys() {
  // Free and not in a combo, a press that no move took leaves a head no sequence accepts: every later
  // press would queue behind it and fail the same way.
  if (!InCombo()) inputKeys.clear();
}

bool ControllerPlayer::WeaponAvailable() const {
  if (!mgWeapon || !characterState) return false;
  const WeaponDetail* detail = mgWeapon->GetWeaponDetail(characterState->currentWeapon);
  return detail && detail->hpCurrent > 0;
}

// ---- steering ----

void ControllerPlayer::Movement(engine::Vector3 direction) {
  if (movement) movement->SetDirection(direction);
}

void ControllerPlayer::MoveLeft() { Movement({-1, 0, 0}); }
void ControllerPlayer::MoveRight() { Movement({1, 0, 0}); }
void ControllerPlayer::StopMove() { Movement({0, 0, 0}); }

void ControllerPlayer::PassToObjects(InputKey key) {
  if (!characterState || characterState->delayDuration > 0 || characterState->knockout || !attachObjects) return;
  attachObjects->OnAttackToObjects(key, engine::Callback());
}

void ControllerPlayer::MoveUp() { PassToObjects(InputKey::Up); }
void ControllerPlayer::MoveDown() { PassToObjects(InputKey::Down); }

// ---- weapons ----

void ControllerPlayer::ConfigDamage() {
  if (!mgWeapon || !characterState) return;
  const WeaponDetail* entry = mgWeapon->GetWeaponDetail(characterState->currentWeapon);
  if (!entry) return;
  // Damage grows linearly with the level: damage 10, additionDamage 2 and level 3 give 16. A
  // weapon without an entry leaves the previous damage in place.
  characterState->damage = entry->damage + entry->additionDamage * static_cast<float>(entry->level);
}

void ControllerPlayer::OnChangeWeapon() {
  if (!characterState) return;
  // A burst in progress belongs to the gun that was in hand; the held aim starts the new one's.
  if (shotBehavior && characterState->shooting) shotBehavior->StopShot();
  if (controllerAnimator) controllerAnimator->OnChangeWeapon();
  ConfigDamage();
  if (characterState->state == EState::dung_yen && controllerAnimator) controllerAnimator->Idle(true);
}

void ControllerPlayer::Revive() {
  if (attackBehavior) attackBehavior->Revive();
  if (characterState) characterState->SetHealth(characterState->maxHealth);
}

// ---- aim ----

const CombinedAim& ControllerPlayer::Aim() {
  // Copied on each call, because the setters change only this class's pointers. The returned
  // reference is to _aim itself, so a later call updates what the caller holds.
  _aim.stick = joystickAim;
  _aim.keys = keyAim;
  return _aim;
}

void ControllerPlayer::CheckAndShot() {
  if (!shotBehavior) return;
  const CombinedAim& aim = Aim();
  // Checked anew on each run, so releasing the aim, jumping, switching to a weapon that is no gun
  // or no longer being Free ends the fire.
  if (aim.Pushed() && characterState && !characterState->jump && IsGun(characterState->currentWeapon) && Free()) {
    shotBehavior->Shot(aim.Direction());
  } else {
    shotBehavior->StopShot();
  }
}

void ControllerPlayer::UpdateNew() { CheckAndShot(); }

}  // namespace Grimwick::Controller
