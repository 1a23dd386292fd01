#pragma once

#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::BehaviorItems {

// Switches its pooled effect off a fixed time after each time it is switched on, which hands the copy
// back to the pool.
//
// Template field: "lifeTime" (seconds).
class EffectTimer : public MyMonoBehavior {
 public:
  EffectTimer() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  float lifeTime = 0.25f;

  float Remaining() const { return _left; }

  void UpdateNew() override;

 protected:
  void OnEnable() override { _left = lifeTime; }

 private:
  float _left = 0;
};

}  // namespace Grimwick::BehaviorItems
