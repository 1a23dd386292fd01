/*
 * Runs the player's gun from aim to empty magazine. Shot checks the aim and the ammunition, marks
 * the character as shooting and schedules SpawnBullet; each tick of that schedule fires along the
 * current direction and ends in UseWeapon, which stops the burst when the last round is gone.
 * UpdateNew meanwhile turns the figure, the aim bone and the muzzle flash to follow the aim. The
 * shared switch is characterState->shooting: Shot sets it, StopShot clears it, and UpdateNew does
 * nothing without it.
 */
#include "game/combat/ShotBehavior.h"

#include <cmath>

#include "engine/animation/BoneFollower.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"
#include "game/audio/ManagerSound.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletSparks.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ManagerInvoke.h"
#include "game/core/ManagerPool.h"
#include "game/core/ObjectPoolExtention.h"
#include "game/core/ServiceLocator.h"
#include "game/weapons/ManagerWeapon.h"

namespace Grimwick::BehaviorBase {

namespace {
template <class T>
T* Service() {
  return ServiceLocator::TryGet<T>();
}
}  // namespace

ShotBehavior::FireRate ShotBehavior::FireRateOf(WeaponName weapon) {
  switch (weapon) {
    case WeaponName::pistol:
      return {0.333f, 0.333f};
    case WeaponName::machinegun:
      return {0.3f, 0.1f};
    default:
      // A first delay of 0 tells Shot to schedule no bullets for this weapon.
      return {};
  }
}

float ShotBehavior::AngleFromDown(engine::Vector2 d) {
  // From (0, -1): the cross product is d.x and the dot product -d.y.
  return std::atan2(d.x, -d.y) * 180.0f / 3.14159265358979f;
}

void ShotBehavior::ReadFields(engine::FieldReader& fields) {
  fields.ReadComponent("stickBone", stickBone);
  fields.ReadComponent("fireFx", fireFx);
  fields.ReadTemplate("bulletPrefab", bulletPrefab);
  fields.ReadObject("bulletStartPos", bulletStartPos);
  // Read as a signed int so that a negative value is caught before the cast to size_t would turn
  // it into a huge count.
  int pool = static_cast<int>(bulletPool);
  fields.Read("bulletPool", pool);
  if (pool < 0 || pool > kMostBullets) fields.Fail("bulletPool", "must be between 0 and 256");
  bulletPool = static_cast<std::size_t>(pool);
  std::string sound;
  fields.Read("shotAudio", sound);
  if (!sound.empty()) shotAudio = engine::AudioClip::TryLoad(sound);
  std::string machinegun;
  fields.Read("shotAudioMachinegun", machinegun);
  if (!machinegun.empty()) shotAudioMachinegun = engine::AudioClip::TryLoad(machinegun);
}

void ShotBehavior::Start() {
  Links();
  // The bullets of the longest burst in flight, made with the level rather than in the first burst.
  if (auto* pool = ServiceLocator::TryGet<Manager::ManagerPool>(); bulletPrefab && pool) {
    pool->WarmTo(bulletPrefab, bulletPool);
  }
}

bool ShotBehavior::Links() {
  // The two character components are looked up together, once. The services below are tried again
  // on each call until found, since one may be registered later than this component starts.
  if (!characterState) {
    characterState = gameObject()->GetComponent<CharacterState>();
    controllerAnimator = gameObject()->GetComponent<Controller::ControllerAnimator>();
  }
  if (!mgInvoke) mgInvoke = Service<Manager::ManagerInvoke>();
  if (!mgSound) mgSound = Service<Manager::ManagerSound>();
  if (!mgWeapon) mgWeapon = Service<Manager::ManagerWeapon>();
  // mgInvoke and mgSound are left out of the result, so code that uses them tests them itself.
  return characterState && controllerAnimator && mgWeapon;
}

// Call only after Links has succeeded: both pointers are used unchecked. A weapon without a detail
// record counts as empty.
float ShotBehavior::Ammunition() const {
  const WeaponDetail* detail = mgWeapon->GetWeaponDetail(characterState->currentWeapon);
  return detail ? detail->hpCurrent : 0;
}

void ShotBehavior::OverrideBone(bool byCode) {
  if (engine::BoneFollower* bone = stickBone.Get()) {
    bone->SetMode(byCode ? engine::BoneFollower::Mode::Override : engine::BoneFollower::Mode::Follow);
  }
}

void ShotBehavior::Shot(engine::Vector2 d) {
  if (!Links()) return;
  // Dropping the sign makes the window the same on both sides: level aim (90) fires either way,
  // straight up (180) and straight down (0) do not.
  float a = std::fabs(AngleFromDown(d));
  if (!(a > kWindowLow && a < kWindowHigh)) return;
  if (Ammunition() <= 0) return;
  // Stored before the shooting test, so a call during a burst steers the bullets still to come
  // without starting a second schedule.
  _direction = d;
  if (characterState->shooting) return;
  characterState->shooting = true;
  controllerAnimator->Shooting();
  OverrideBone(true);
  FireRate rate = FireRateOf(characterState->currentWeapon);
  if (rate.first > 0 && mgInvoke) {
    // Scheduled under kSpawnId because StopShot cancels by that same id.
    mgInvoke->InvokeRepeating(rate.first, engine::Callback::Bind(this, &ShotBehavior::SpawnBullet), gameObject(),
                              rate.period, kSpawnId);
  }
}

void ShotBehavior::StopShot() {
  if (!characterState || !characterState->shooting) return;
  characterState->state = EState::unknown;
  characterState->shooting = false;
  // The rest angle is set while the bone is still driven by code; the next call hands it back to
  // the animation.
  if (engine::BoneFollower* bone = stickBone.Get()) bone->transform().SetRotationZ(kBoneRest);
  OverrideBone(false);
  if (mgInvoke) mgInvoke->CancelInvokeById(kSpawnId);
}

void ShotBehavior::UpdateNew() {
  if (!characterState || !characterState->shooting) return;
  engine::Vector3 s = transform().localScale();
  // Facing is the sign of the x scale. A direction with x of 0 matches neither test and keeps the
  // present facing.
  if (_direction.x > 0) s.x = std::fabs(s.x);
  if (_direction.x < 0) s.x = -std::fabs(s.x);
  transform().SetLocalScale(s);
  if (engine::BoneFollower* bone = stickBone.Get()) {
    float a = AngleFromDown(_direction);
    // The skew widens the angle on either side: 90 becomes 100 and -90 becomes -100.
    bone->transform().SetRotationZ(a > 0 ? a + kBoneSkew : a - kBoneSkew);
  }
  if (BehaviorItems::BulletSparks* fx = fireFx.Get()) {
    if (engine::GameObject* muzzle = bulletStartPos.Get()) fx->transform().SetPosition(muzzle->transform().position());
  }
}

void ShotBehavior::SpawnBullet() {
  if (!Links()) return;
  // Checked again on each tick, as the ammunition or the current weapon can have changed since the
  // burst began.
  if (Ammunition() <= 0) {
    StopShot();
    return;
  }
  // Not null here: Ammunition reports 0 for a missing record, and that case has already returned.
  const WeaponDetail* detail = mgWeapon->GetWeaponDetail(characterState->currentWeapon);
  engine::Vector3 start = transform().position();
  if (engine::GameObject* muzzle = bulletStartPos.Get()) start = muzzle->transform().position();
  if (bulletPrefab && ServiceLocator::ServiceAvailable<Manager::ManagerPool>()) {
    engine::GameObject* copy = Manager::ObjectPoolExtention::Spawn(bulletPrefab);
    if (auto* bullet = copy->GetComponent<BehaviorItems::Bullet>())
      bullet->Initialize(start, _direction, detail->damage);
  }
  if (BehaviorItems::BulletSparks* fx = fireFx.Get()) fx->Show(_direction);
  const engine::AudioClip* sound =
      characterState->currentWeapon == WeaponName::machinegun && shotAudioMachinegun ? shotAudioMachinegun : shotAudio;
  if (sound && mgSound) mgSound->PlayAudio(sound, false);
  UseWeapon();
}

void ShotBehavior::UseWeapon() {
  mgWeapon->Use(characterState->currentWeapon);
  // Read again after the round is spent. On the last one the ChangeWeapon event goes out while
  // shooting is still set, and StopShot then cancels the schedule.
  if (Ammunition() > 0) return;
  if (auto* events = Service<Manager::ManagerEvents>()) events->DispatcherListener(Manager::MyEventId::ChangeWeapon);
  StopShot();
}

}  // namespace Grimwick::BehaviorBase
