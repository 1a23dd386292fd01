#pragma once

#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::BehaviorItems {

// Returns a pooled effect to the pool (switches it off) once it has played, each time it is switched on.
// Template field: "duration" (seconds the effect plays; 0: it stays until something else hides it).
class AutoHideEffect : public MyMonoBehavior {
 public:
  AutoHideEffect() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  float duration = 0;

 protected:
  void OnEnable() override;

 private:
  void Hide();
};

}  // namespace Grimwick::BehaviorItems
