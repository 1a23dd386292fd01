#pragma once

#include "engine/core/Object.h"
#include "game/level/ItemsDestroy.h"

namespace engine {
class GameObject;
}

namespace Grimwick::Controller {
class ControllerLevel;
}

namespace Grimwick::BehaviorItems {

class TimerBar;

// A breakable cage with a hostage: counts itself in the level when it starts, and 4 s after it breaks
// the hostage goes free and the level counts the rescue.
//
// Template fields (besides the prop's): "prisoner" (the hostage figure, shown once the cage breaks),
// "timerBar" (a TimerBar, switched off in the template, that runs down from the break to the release).
class Prison : public ItemsDestroy {
 public:
  static constexpr float kFreeDelay = 4;

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::GameObject> prisoner;
  engine::Ref<TimerBar> timerBar;
  Controller::ControllerLevel* controllerLevel = nullptr;

 protected:
  void Start() override;
  void Destroyed() override;
  // A cage torn down or taken back by the pool with its wait under way leaves no bar behind.
  void OnDisable() override;

 private:
  void Free();
};

}  // namespace Grimwick::BehaviorItems
