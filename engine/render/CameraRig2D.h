#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class Transform;

// Moves its object (the one carrying the Camera2D) after every frame's updates to follow its targets:
// the influence-weighted centre of the live ones plus their offsets, eased by `smoothing` and kept
// inside `boundsMin`..`boundsMax` when bounds are set (the camera's centre, not its edges).
//
// Template fields: "smoothing" (per second; 0 snaps), "boundsMin", "boundsMax".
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

  void LateUpdate() override;

 private:
  bool Goal(Vector2& goal) const;
  Vector2 Clamp(Vector2 p) const;

  std::vector<Target> _targets;
};

}  // namespace engine
