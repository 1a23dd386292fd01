/*
 * Moves its own object towards a weighted average of target positions. LateUpdate and
 * SnapToTargets take the same path: Goal finds the point, Clamp limits it, and the position is
 * written with z unchanged; only the easing differs. When Goal finds nothing to follow, both leave
 * the object where it is.
 */
#include "engine/render/CameraRig2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void CameraRig2D::ReadFields(FieldReader& fields) {
  fields.Read("smoothing", smoothing);
  // Either field alone turns the bounds on; the other corner then keeps the value it already had.
  if (fields.Has("boundsMin") || fields.Has("boundsMax")) {
    bounded = true;
    fields.Read("boundsMin", boundsMin);
    fields.Read("boundsMax", boundsMax);
  }
}

void CameraRig2D::AddCameraTarget(Transform& target, float horizontalInfluence, float verticalInfluence,
                                  float /*duration*/, Vector2 offset) {
  _targets.push_back({target.gameObject(), {horizontalInfluence, verticalInfluence}, offset});
}

void CameraRig2D::RemoveCameraTarget(const Transform& target) {
  // Drops each entry for the object, so one call undoes repeated adds.
  std::erase_if(_targets, [&target](const Target& t) { return t.object.Raw() == target.gameObject(); });
}

bool CameraRig2D::Goal(Vector2& goal) const {
  Vector3 own = transform().position();
  Vector2 sum;
  Vector2 weight;
  for (const Target& t : _targets) {
    GameObject* object = t.object.Get();
    if (!object || !object->activeInHierarchy()) continue;
    Vector3 p = object->transform().position();
    sum.x += (p.x + t.offset.x) * t.influence.x;
    sum.y += (p.y + t.offset.y) * t.influence.y;
    weight.x += t.influence.x;
    weight.y += t.influence.y;
  }
  if (weight.x <= 0 && weight.y <= 0) return false;
  // Each axis divides by its own weight, and an axis without influence keeps the rig's own
  // coordinate. Targets at x 0 and 10 with influences 1 and 3 give 30 / 4 = 7.5.
  goal = {weight.x > 0 ? sum.x / weight.x : own.x, weight.y > 0 ? sum.y / weight.y : own.y};
  return true;
}

Vector2 CameraRig2D::Clamp(Vector2 p) const {
  if (!bounded) return p;
  // The corners are put in order first because std::clamp is undefined when the low limit exceeds
  // the high one.
  return {std::clamp(p.x, std::min(boundsMin.x, boundsMax.x), std::max(boundsMin.x, boundsMax.x)),
          std::clamp(p.y, std::min(boundsMin.y, boundsMax.y), std::max(boundsMin.y, boundsMax.y))};
}

void CameraRig2D::SnapToTargets() {
  Vector2 goal;
  if (!Goal(goal)) return;
  goal = Clamp(goal);
  Vector3 p = transform().position();
  transform().SetPosition({goal.x, goal.y, p.z});
}

void CameraRig2D::LateUpdate() {
  Vector2 goal;
  if (!Goal(goal)) return;
  goal = Clamp(goal);
  Vector3 p = transform().position();
  float dt = Time::deltaTime();
  // Frame-rate independent easing towards the goal.
  float k = smoothing <= 0 ? 1.0f : 1.0f - std::exp(-smoothing * dt);
  // With smoothing 8 and dt 0.1, k is 1 - exp(-0.8), about 0.55; two steps of 0.05 cover the same
  // distance to a still goal.
  transform().SetPosition({p.x + (goal.x - p.x) * k, p.y + (goal.y - p.y) * k, p.z});
}

}  // namespace engine
