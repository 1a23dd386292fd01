/*
 * Copies a bone's world position to the object and passes rotation one way or the other: from bone
 * to object in Follow mode, from object to bone in Override mode. Resolve keeps the bone's index,
 * and Follow looks it up again while it is negative.
 */
#include "engine/animation/BoneFollower.h"

#include <cmath>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/templates/FieldReader.h"

namespace engine {

void BoneFollower::ReadFields(FieldReader& fields) {
  fields.ReadComponent("skeletonAnimation", skeletonAnimation);
  fields.Read("boneName", boneName);
  fields.Read("followBoneRotation", followBoneRotation);
}

void BoneFollower::Resolve() {
  SkeletonAnimation* figure = skeletonAnimation.Get();
  _bone = figure && figure->valid() ? figure->skeleton().data().FindBone(boneName) : -1;
}

void BoneFollower::Follow() {
  SkeletonAnimation* figure = skeletonAnimation.Get();
  if (!figure || !figure->valid()) return;
  if (_bone < 0) Resolve();
  Vector2 position;
  float angle = 0;
  if (!figure->BoneWorldPosition(_bone, position, angle)) return;
  Transform& t = transform();
  // The object keeps its own z; only x and y come from the bone.
  t.SetPosition({position.x, position.y, t.position().z});
  if (_mode == Mode::Override) {
    // The object's rotation, read from straight down, into the figure's own (possibly mirrored) frame.
    const float world = (t.rotationZ() - 90.0f) * kDeg2Rad;
    // Undoes the figure's rotation, then its mirroring. Object rotation 90 gives the direction (1,
    // 0); an unrotated figure with negative scale.x turns it into (-1, 0), so the bone is held at
    // 180.
    const Transform& f = figure->transform();
    const float r = -f.rotationZ() * kDeg2Rad;
    Vector2 d{std::cos(world), std::sin(world)};
    Vector2 local{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
    const Vector3 scale = f.lossyScale();
    if (scale.x < 0) local.x = -local.x;
    if (scale.y < 0) local.y = -local.y;
    // Only stores the angle; the bone turns when the figure is next posed.
    figure->SetBoneOverride(_bone, std::atan2(local.y, local.x) * kRad2Deg);
    return;
  }
  if (followBoneRotation) t.SetRotationZ(angle);
}

void BoneFollower::SetMode(Mode mode) {
  if (_mode == mode) return;
  _mode = mode;
  if (mode == Mode::Follow) {
    if (SkeletonAnimation* figure = skeletonAnimation.Get(); figure && figure->valid())
      figure->ClearBoneOverride(_bone);
  }
}

}  // namespace engine
