#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the scene is heard from. The game is 2D and mixes every player at its own volume, so the
// listener carries no position logic; one per scene is expected, as the game adds exactly one.
class AudioListener : public Component {
 public:
  AudioListener() = default;
};

}  // namespace engine
