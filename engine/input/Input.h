#pragma once

namespace engine {

// What the player presses, whatever the source. Placeholder until the input module lands.
class Input {
 public:
  // Turns the events that arrived since the last frame into this frame's state.
  void BeginFrame() {}
};

}  // namespace engine
