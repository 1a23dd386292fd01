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

// A breakable cage with a hostage: counts itself in the level when it starts, and 4 s after it breaks
// the hostage goes free and the level counts the rescue.
//
// Template field (besides the prop's): "prisoner" (the hostage figure, shown once the cage breaks).
class Prison : public ItemsDestroy {
 public:
  static constexpr float kFreeDelay = 4;

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::GameObject> prisoner;
  Controller::ControllerLevel* controllerLevel = nullptr;

 protected:
  void Start() override;
  void Destroyed() override;

 private:
  void Free();
};

}  // namespace Grimwick::BehaviorItems
