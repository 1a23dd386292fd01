#include "engine/animation/BoneFollower.h"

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
  t.SetPosition({position.x, position.y, t.position().z});
  if (followBoneRotation) t.SetRotationZ(angle);
}

}  // namespace engine
