/*
 * Moves an object by eased fractions of a delta, adding each frame's share to the position it has
 * at that time. MoveBy claims a free entry in the target's fixed array; Update advances the
 * running entries and frees those that finish.
 */
#include "engine/animation/TweenMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

float TweenMove::Ease(float t) {
  // In and out, quadratic: no jolt when the move starts or ends.
  return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

bool TweenMove::MoveBy(GameObject* target, Vector3 delta, float duration) {
  if (!target) return false;
  if (duration <= 0) {
    target->transform().SetPosition(target->transform().position() + delta);
    return true;
  }
  TweenMove* tween = target->GetComponent<TweenMove>();
  if (!tween) tween = target->AddComponent<TweenMove>();
  for (Move& m : tween->_moves) {
    if (m.running) continue;
    m = Move{delta, duration, 0, true};
    return true;
  }
  return false;
}

int TweenMove::Running() const {
  int n = 0;
  for (const Move& m : _moves) n += m.running ? 1 : 0;
  return n;
}

void TweenMove::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  Vector3 step{0, 0, 0};
  for (Move& m : _moves) {
    if (!m.running) continue;
    const float before = Ease(m.elapsed / m.duration);
    m.elapsed += dt;
    // Past the end Ease would fall back below 1 (0.875 at 1.25), so the elapsed time is clamped.
    if (m.elapsed >= m.duration) {
      m.elapsed = m.duration;
      m.running = false;
    }
    // The shares are differences of Ease, so they add up to the whole delta: a 1 second move in
    // 0.25 second frames adds 0.125, 0.375, 0.375 and 0.125 of it.
    const float part = Ease(m.elapsed / m.duration) - before;
    step = step + m.delta * part;
  }
  if (step.x != 0 || step.y != 0 || step.z != 0) transform().SetPosition(transform().position() + step);
}

}  // namespace engine
