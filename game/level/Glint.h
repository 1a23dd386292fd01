#pragma once

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class BoxSprite;
class FieldReader;
}  // namespace engine

namespace Grimwick::BehaviorItems {

// A sparkle that flashes on a pickup now and then so it catches the eye: the box on its object fades in
// and out over `flash` seconds once every `period` seconds (on game time, so it stands still with the
// game), starting at a point of the cycle set by its position so a heap of coins does not blink as one.
// Template fields: "period", "flash".
class Glint : public MyMonoBehavior {
 public:
  Glint() : MyMonoBehavior(kUpdate) {}

  float period = 1.6f;
  float flash = 0.35f;

  void ReadFields(engine::FieldReader& fields);
  void UpdateNew() override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::BoxSprite> _sprite;
  float _phase = 0;
};

}  // namespace Grimwick::BehaviorItems
