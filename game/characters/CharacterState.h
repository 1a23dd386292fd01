#pragma once

#include <array>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/characters/EState.h"
#include "game/core/MyMonoBehavior.h"
#include "game/weapons/WeaponName.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::BehaviorBase {

// The record every behaviour of one fighter reads before it acts and writes when it acts. It decides
// nothing beyond its predicates; a character is free to start something when it is active, idle and its
// lock-out timer has run out.
//
// Template fields: every public field below by its name (enumerations by their names).
class CharacterState : public MyMonoBehavior {
 public:
  static constexpr int kProbeHits = 10;
  static constexpr float kGroundProbe = 0.5f;

  CharacterState() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  WeaponName currentWeapon = WeaponName::kick_and_punch;
  bool active = true;
  // Counts down every frame without a floor; compare it with 0 only.
  float delayDuration = 0;
  bool idle = true;
  bool running = false;
  bool jump = false;
  bool knockout = false;
  bool attacking = false;
  bool shooting = false;
  EState state = EState::dung_yen;
  bool protecting = false;
  float maxHealth = 10;
  float damage = 1;

  // Setting calls every health listener, in the order added, even when the value does not change.
  float Health() const { return currentHealth; }
  void SetHealth(float value);
  // No duplicates: adding a listener already present, or removing one that is absent, does nothing.
  void AddChangeHealthAction(const engine::Callback& action);
  void RemoveChangeHealthAction(const engine::Callback& action);
  std::size_t HealthListenerCount() const { return _healthListeners.size(); }

  bool Free() const { return active && idle && delayDuration <= 0; }
  bool CanIdle() const { return active && idle && !attacking && !knockout; }
  bool CanRun() const { return active && !attacking && !knockout && idle && delayDuration <= 0; }
  bool CanJump() { return active && idle && !jump && delayDuration <= 0 && IsGrounded(kGroundProbe); }
  bool CanJumpX2() const { return Free(); }
  bool CanAttack() const { return Free(); }
  bool CanShot() const { return !jump && IsGun(currentWeapon) && Free(); }
  bool CanChangeWeapon() const { return Free(); }
  bool CanBeHit() const { return !protecting && active && !knockout; }
  bool CanBeHitKnockout() const { return !protecting && active && knockout; }

  // Whether a collider tagged "land" lies within `distance` straight below the feet (the pivot).
  bool IsGrounded(float distance);

  void UpdateNew() override;

 protected:
  void Start() override;

 private:
  float currentHealth = 10;
  std::vector<engine::Callback> _healthListeners;
  std::vector<engine::Callback> _healthWalk;
  bool _walkingHealth = false;
  std::array<engine::RaycastHit2D, kProbeHits> _probe{};
};

}  // namespace Grimwick::BehaviorBase
