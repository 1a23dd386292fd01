#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
class SkeletonAnimation;
}  // namespace engine

namespace Grimwick::BehaviorItems {

// Tints a fighter's figure for a moment when it is hit, then gives it its own colour back.
//
// Template fields: "figure" (found among the children when left out), "color", "duration".
class HitFlash : public MyMonoBehavior {
 public:
  HitFlash() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::SkeletonAnimation> figure;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float duration = 0.1f;

  void Flash();
  bool Flashing() const { return _left > 0; }

  void UpdateNew() override;

 protected:
  void OnDisable() override;

 private:
  void Restore();

  engine::Color _own;
  float _left = 0;
};

}  // namespace Grimwick::BehaviorItems
