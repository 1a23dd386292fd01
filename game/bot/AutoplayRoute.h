#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
}

namespace Grimwick::Bot {

// The way through a level for the autoplay bot, as a level designer would walk it: where to go, which
// elevator rides and doors to take. The bot fights, breaks and frees what it meets on the way by
// itself; the route only says how the floors connect.
//
// Template field "steps", each one of: "x <X>" (walk to x = X on this floor), "up", "down" (ride the
// elevator in front), "door" (go through the door in front), "wait" (until every hostage is free),
// "gate" (walk into the end gate).
class AutoplayRoute : public engine::Component {
 public:
  enum class Kind { Walk, Up, Down, Door, Wait, Gate };
  struct Step {
    Kind kind = Kind::Walk;
    float x = 0;
  };

  void ReadFields(engine::FieldReader& fields);

  std::vector<Step> steps;

  // The step a text names; false for text that is no step.
  static bool Parse(const std::string& text, Step& step);
};

}  // namespace Grimwick::Bot
