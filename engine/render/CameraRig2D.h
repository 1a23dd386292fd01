#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class Transform;

// Moves its object (the one carrying the Camera2D) after every frame's updates to follow its targets:
// the influence-weighted centre of the live ones plus their offsets and the rig's own `offset` (where
// the view's centre sits from what it follows: above the feet of a fighter, so the ground line stands
// clear of the controls at the bottom of the screen), eased by `smoothing` and kept inside
// `boundsMin`..`boundsMax` when bounds are set (the camera's centre, not its edges). A shake jolts the
// view on top of that for a moment and never moves where the following goes.
//
// Template fields: "smoothing" (per second; 0 snaps), "offset", "boundsMin", "boundsMax".
class CameraRig2D : public Behaviour {
 public:
  struct Target {
    Ref<GameObject> object;
    Vector2 influence{1, 1};
    Vector2 offset;
  };

  CameraRig2D() : Behaviour(kLateUpdate) {}

  void ReadFields(FieldReader& fields);

  float smoothing = 8.0f;
  Vector2 offset;
  bool bounded = false;
  Vector2 boundsMin;
  Vector2 boundsMax;

  // `duration` is accepted for callers that ask for a blend; the rig's smoothing does the easing.
  void AddCameraTarget(Transform& target, float horizontalInfluence, float verticalInfluence, float duration,
                       Vector2 offset);
  void RemoveCameraTarget(const Transform& target);
  const std::vector<Target>& Targets() const { return _targets; }

  // Moves to where the targets say at once.
  void SnapToTargets();

  // Jolts the view by up to `amplitude` world units, dying away over `duration` seconds of game time;
  // a stronger shake already running is kept. Allocates nothing.
  void Shake(float amplitude, float duration);
  bool Shaking() const { return _shakeLeft > 0; }

  void LateUpdate() override;

 private:
  bool Goal(Vector2& goal) const;
  Vector2 Clamp(Vector2 p) const;

  std::vector<Target> _targets;
  Vector2 _shakeShown;  // the jolt in the position now, taken out before the next following step
  float _shakeAmplitude = 0;
  float _shakeDuration = 0;
  float _shakeLeft = 0;
};

}  // namespace engine
