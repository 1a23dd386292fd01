#pragma once

#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::BehaviorItems {

// The hit-stop of a heavy blow the player deals or takes: game time all but stops for a few frames of
// real time, so the blow reads as landing. It only ever takes the clock from normal play and gives it
// back only if nothing else (a popup, an ad) has changed it meanwhile.
//
// Template field: "duration" (seconds of real time).
class HitStop : public MyMonoBehavior {
 public:
  // Not quite 0, which means "a popup holds the game" to whoever reads the clock.
  static constexpr float kFrozenScale = 0.02f;

  HitStop() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  float duration = 0.07f;

  void Begin();
  bool Stopping() const { return _left > 0; }

  void UpdateNew() override;

 protected:
  void OnDisable() override;

 private:
  void End();

  float _left = 0;
};

}  // namespace Grimwick::BehaviorItems
