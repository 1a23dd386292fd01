#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class Collider2D;
class FieldReader;
class GameObject;
}  // namespace engine

namespace Grimwick {
class ITakeDamage;
namespace BehaviorBase {
class AttackBehavior;
}
}  // namespace Grimwick

namespace Grimwick::Controller {

// A fighter's contact sensor: keeps the overlap table of damageable things touching its attack zone
// (counted per collider, so something touching with two colliders stays listed until both have left and
// is announced to the melee behaviour once), and hands bullet contacts to its own damage receiver.
//
// Template field: "rootObject" (the character's root; the top of this object's tree when left out).
class ControllerCollision : public MyMonoBehavior {
 public:
  struct Entry {
    ITakeDamage* target = nullptr;
    std::shared_ptr<engine::LifeToken> life;  // of the component behind `target`
    std::int32_t count = 0;
  };
  // A whole crowd: fifty enemies pressing on the player fill its zone at once.
  static constexpr std::size_t kTableRoom = 64;

  ControllerCollision() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::GameObject> rootObject;

  // In the order the targets entered.
  const std::vector<Entry>& data() const { return _data; }
  // 0 when not listed.
  std::int32_t CountOf(const ITakeDamage* target) const;

  ITakeDamage* takeDamageBehavior() { return Links() ? _takeDamage : nullptr; }
  BehaviorBase::AttackBehavior* attackBehavior() { return Links() ? _attack : nullptr; }

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void Awake() override;
  void Start() override { Links(); }

 private:
  bool Links();
  Entry* Find(const ITakeDamage* target);
  void Remove(const ITakeDamage* target);
  // The sensor of the character whose body `other` is attached to, or null.
  static ControllerCollision* SensorOf(engine::Collider2D* other);
  void Enter(ITakeDamage* target, std::int32_t countAfter, bool countOnce);

  ITakeDamage* _takeDamage = nullptr;
  BehaviorBase::AttackBehavior* _attack = nullptr;
  bool _linked = false;
  std::vector<Entry> _data;
};

}  // namespace Grimwick::Controller
