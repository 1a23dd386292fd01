#include "engine/render/CameraRig2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldReader.h"

namespace engine {

namespace {
constexpr float kSettled = 1e-4f;  // world units
}  // namespace

void CameraRig2D::ReadFields(FieldReader& fields) {
  fields.Read("smoothing", smoothing);
  fields.Read("offset", offset);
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
  goal = {weight.x > 0 ? sum.x / weight.x + offset.x : own.x - _shakeShown.x,
          weight.y > 0 ? sum.y / weight.y + offset.y : own.y - _shakeShown.y};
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
  _shakeShown = {};
  transform().SetPosition({goal.x, goal.y, p.z});
}

void CameraRig2D::Shake(float amplitude, float duration) {
  if (!(amplitude > 0) || !(duration > 0)) return;
  const float now = _shakeLeft > 0 ? _shakeAmplitude * _shakeLeft / _shakeDuration : 0;
  if (now >= amplitude) return;
  _shakeAmplitude = amplitude;
  _shakeDuration = duration;
  _shakeLeft = duration;
}

void CameraRig2D::LateUpdate() {
  const float dt = Time::deltaTime();
  Vector3 p = transform().position();
  // Where the following left the camera, without last frame's jolt.
  p.x -= _shakeShown.x;
  p.y -= _shakeShown.y;
  Vector2 goal;
  const bool following = Goal(goal);
  _shakeShown = {};
  if (following) {
    goal = Clamp(goal);
    // Frame-rate independent easing towards the goal.
    const float k = smoothing <= 0 ? 1.0f : 1.0f - std::exp(-smoothing * dt);
    // Close enough, far under a pixel, the camera holds still instead of creeping after a figure that
    // settles by millionths of a unit: a view that stays the same lets the renderer copy what it drew.
    if (std::fabs(goal.x - p.x) > kSettled) p.x += (goal.x - p.x) * k;
    if (std::fabs(goal.y - p.y) > kSettled) p.y += (goal.y - p.y) * k;
  }
  if (_shakeLeft > 0) {
    _shakeLeft = std::max(0.0f, _shakeLeft - dt);
    // Two incommensurate wobbles dying away: a jolt, the same every time, with no draw from the random
    // source (a seeded run plays the same whatever the camera does).
    const float fade = _shakeAmplitude * _shakeLeft / _shakeDuration;
    const float t = _shakeDuration - _shakeLeft;
    _shakeShown = {fade * std::sin(t * 97.0f), fade * 0.6f * std::sin(t * 71.0f + 1.3f)};
  }
  transform().SetPosition({p.x + _shakeShown.x, p.y + _shakeShown.y, p.z});
}

}  // namespace engine
