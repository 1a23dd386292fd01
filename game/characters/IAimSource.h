#pragma once

#include "engine/core/Math.h"

namespace Grimwick::BehaviorBase {

// Where a firing character aims; movement reads it to tell walking away from the aim from running
// towards it. The shooting behaviour of the character provides it.
class IAimSource {
 public:
  virtual ~IAimSource() = default;
  virtual engine::Vector2 AimDirection() const = 0;
};

}  // namespace Grimwick::BehaviorBase
