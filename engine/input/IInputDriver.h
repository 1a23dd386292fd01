#pragma once

namespace engine {

class Input;

// Something that plays instead of a person (a bot): each frame, before the frame runs, it feeds the
// input layer exactly as a keyboard or a gamepad would.
class IInputDriver {
 public:
  virtual ~IInputDriver() = default;
  // Called once per frame before it runs; returning true ends the run after that frame.
  virtual bool Drive(Input& input) = 0;
};

}  // namespace engine
