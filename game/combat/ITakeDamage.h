#pragma once

namespace engine {
class GameObject;
}

namespace Grimwick {

namespace BehaviorBase {
class CharacterState;
}

// What attackers, bullets and attack zones talk to: a fighter's damage receiver or a breakable prop.
class ITakeDamage {
 public:
  virtual ~ITakeDamage() = default;
  // A melee hit: the attacker's state carries the attack (its `state`) and the damage.
  virtual void TakeDamage(BehaviorBase::CharacterState& characterState) = 0;
  // A hit without an attacker state (a bullet); `from` is the object that hit.
  virtual void TakeDamage(engine::GameObject* from, float damage) = 0;
  virtual bool CanTakeDamage() = 0;
};

}  // namespace Grimwick
