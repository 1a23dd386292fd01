#pragma once

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick {
namespace BehaviorBase {
class CharacterState;
}
namespace BehaviorItems {
class HealthBar;
}
}  // namespace Grimwick

namespace Grimwick::Controller {

// Shows an enemy's health bar when the enemy loses health and puts it away once it has faded, so the
// player sees how much is left of whoever they are fighting, and only of them.
//
// Template field: "bar" (the HealthBar, usually on a child; found among the children when left out).
class EnemyHealthBar : public MyMonoBehavior {
 public:
  EnemyHealthBar() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<BehaviorItems::HealthBar> bar;

  void UpdateNew() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnHealthChanged();

  engine::Ref<BehaviorBase::CharacterState> _state;
  float _last = 0;
};

}  // namespace Grimwick::Controller
