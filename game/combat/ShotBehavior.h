#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/IAimSource.h"
#include "game/core/MyMonoBehavior.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class AudioClip;
class BoneFollower;
class FieldReader;
class GameObject;
class Template;
}  // namespace engine

namespace Grimwick {
namespace Manager {
class ManagerInvoke;
class ManagerSound;
class ManagerWeapon;
}  // namespace Manager
namespace Controller {
class ControllerAnimator;
}
namespace BehaviorItems {
class BulletSparks;
}
}  // namespace Grimwick

namespace Grimwick::BehaviorBase {

class CharacterState;

// The gun of the player: while the aim is held inside the firing window it keeps a repeating spawner
// going at the gun's rate; every tick takes a pooled bullet, flashes the muzzle, plays the shot and
// spends a round. The aim bone is driven by code while firing and handed back to the animation after.
//
// Template fields: "stickBone" (the BoneFollower of the aim bone), "fireFx", "bulletPrefab",
// "bulletStartPos" (the muzzle object), "shotAudio" (a sound path), "shotAudioMachinegun" (the machine
// gun's own, optional), "bulletPool" (copies made with the level).
class ShotBehavior : public MyMonoBehavior, public IAimSource {
 public:
  static constexpr float kWindowLow = 45.0f;
  static constexpr float kWindowHigh = 145.0f;
  static constexpr float kBoneSkew = 10.0f;
  static constexpr float kBoneRest = 100.0f;
  static constexpr const char* kSpawnId = "SpawnBullet";
  static constexpr int kMostBullets = 256;

  struct FireRate {
    float first = 0;   // seconds to the first bullet; 0: this weapon fires none
    float period = 0;  // seconds between bullets
  };
  static FireRate FireRateOf(WeaponName weapon);
  // Signed angle in degrees from straight down to `d`, counter-clockwise positive.
  static float AngleFromDown(engine::Vector2 d);

  ShotBehavior() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::BoneFollower> stickBone;
  engine::Ref<BehaviorItems::BulletSparks> fireFx;
  const engine::Template* bulletPrefab = nullptr;
  // Copies of `bulletPrefab` the level keeps ready: the most in flight at once.
  std::size_t bulletPool = 0;
  engine::Ref<engine::GameObject> bulletStartPos;
  const engine::AudioClip* shotAudio = nullptr;
  const engine::AudioClip* shotAudioMachinegun = nullptr;
  CharacterState* characterState = nullptr;
  Controller::ControllerAnimator* controllerAnimator = nullptr;
  Manager::ManagerInvoke* mgInvoke = nullptr;
  Manager::ManagerSound* mgSound = nullptr;
  Manager::ManagerWeapon* mgWeapon = nullptr;

  engine::Vector2 direction() const { return _direction; }
  engine::Vector2 AimDirection() const override { return _direction; }

  // Aims, and starts firing if not firing yet.
  void Shot(engine::Vector2 shotDirection);
  void StopShot();

  void UpdateNew() override;

 protected:
  void Start() override;

 private:
  bool Links();
  float Ammunition() const;
  void SpawnBullet();
  void UseWeapon();
  void OverrideBone(bool byCode);

  engine::Vector2 _direction;
};

}  // namespace Grimwick::BehaviorBase
