#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// One entry of a graph state's timeline: at `time` seconds after the state was entered (or when it is
// left, for exit entries) the animator hands it to the receivers on its object.
//  - Flag:    raise or clear the character flag `name` (`value`).
//  - Push:    switch the push on with `force`.
//  - PushOff: switch the push off.
//  - Call:    call the operation named `name` on whoever answers to it.
struct AnimationEvent {
  enum class Kind : std::uint8_t { Flag, Push, PushOff, Call };

  Kind kind = Kind::Flag;
  float time = 0;
  std::string name;
  bool value = false;
  Vector2 force;
};

// A component that reacts to the timeline events of the animator on the same object.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
