#pragma once

#include "engine/core/Callback.h"
#include "game/characters/InputKey.h"

namespace Grimwick {

// A level object a character can operate by standing at it (a door, an elevator).
class IAttach {
 public:
  virtual ~IAttach() = default;
  // `callbackComplete` (may be empty) is called by the object when its action has finished.
  virtual void OnAttach(InputKey inputKey, engine::Callback callbackComplete) = 0;
};

}  // namespace Grimwick
