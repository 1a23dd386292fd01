#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Relative moves of an object over game time, eased in and out. Moves add up: each frame adds the part
// of every running move that falls in that frame, so two moves at once (or a move and the object's own
// motion) blend instead of one snapping the other. A time scale of 0 holds every move where it is.
class TweenMove : public Behaviour {
 public:
  static constexpr int kMaxMoves = 4;

  TweenMove() : Behaviour(kUpdate) {}

  // Starts moving `target` by `delta` over `duration` seconds (0 or less: at once); the component is
  // added to the object on first use and kept for later moves. Returns false, moving nothing, when
  // kMaxMoves moves already run on that object.
  static bool MoveBy(GameObject* target, Vector3 delta, float duration);

  int Running() const;

  void Update() override;

 private:
  struct Move {
    Vector3 delta;
    float duration = 0;
    float elapsed = 0;
    bool running = false;
  };
  static float Ease(float t);

  std::array<Move, kMaxMoves> _moves{};
};

}  // namespace engine
