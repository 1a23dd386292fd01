#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class Animator;
class FieldReader;
}  // namespace engine

namespace Grimwick::BehaviorItems {

class SparkSprite;

// The muzzle flash: each Show flashes once along the shot.
//
// Template fields: "animator" (optional; gets the trigger "shot"), "flash" (the SparkSprite shown for
// "flashTime" seconds).
class BulletSparks : public MyMonoBehavior {
 public:
  static constexpr const char* kFixedEffectId = "FixedEffect";

  BulletSparks() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::Animator> animator;
  engine::Ref<SparkSprite> flash;
  float flashTime = 0.05f;

  void Show(engine::Vector2 direction);
  bool Showing() const { return _left > 0; }

  void UpdateNew() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FixedEffect() {}

  float _left = 0;
};

}  // namespace Grimwick::BehaviorItems
