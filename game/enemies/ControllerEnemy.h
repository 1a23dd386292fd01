#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
class SkeletonAnimation;
}  // namespace engine

namespace Grimwick::Controller {

// An enemy's bookkeeping: its tint, and its entry into and death in the level's counts.
//
// Template fields: "figure" (found among the children when left out), "color".
class ControllerEnemy : public MyMonoBehavior {
 public:
  ControllerEnemy() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::SkeletonAnimation> figure;
  engine::Color color{1, 1, 1, 1};

  // Enemies started and killed since the last ResetCounts, in every level or world; the running level
  // controller keeps its own counts.
  static int Eliminated() { return _eliminated; }
  static int Spawned() { return _spawned; }
  static void ResetCounts() { _eliminated = _spawned = 0; }

  void Died();

 protected:
  void Start() override;

 private:
  static int _eliminated;
  static int _spawned;
};

}  // namespace Grimwick::Controller
