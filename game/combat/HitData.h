#pragma once

#include "engine/core/Object.h"
#include "game/characters/EState.h"

namespace engine {
class GameObject;
}

namespace Grimwick {

// One hit that landed recently; the receiver keeps these for half a second to refuse repeats.
struct HitData {
  static constexpr float kLifetime = 0.5f;

  EState attackEState = EState::unknown;
  // The receiving character's own object, so the repeat guard matches on the attack state alone.
  engine::Ref<engine::GameObject> beater;
  float duration = kLifetime;
};

}  // namespace Grimwick
