#pragma once

#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::Controller {

// The level template's time limit: hands it to the level controller when created, then removes its own
// object. Template field: "duration" (seconds, default 300).
class LevelDataBase : public MyMonoBehavior {
 public:
  LevelDataBase() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  float duration = 300;

 protected:
  void Awake() override;
};

}  // namespace Grimwick::Controller
