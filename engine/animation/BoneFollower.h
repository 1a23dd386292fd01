#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class SkeletonAnimation;

// Keeps its object on a bone of a figure (a muzzle on the hand, an effect on the head), after the
// figure has been posed for the frame.
//
// Template fields: "skeletonAnimation" (component reference), "boneName", "followBoneRotation".
class BoneFollower : public Behaviour {
 public:
  BoneFollower() : Behaviour(kLateUpdate) {}

  void ReadFields(FieldReader& fields);

  Ref<SkeletonAnimation> skeletonAnimation;
  std::string boneName;
  bool followBoneRotation = true;

  // Finds the bone by name again (after the figure or the name changed).
  void Resolve();
  // Moves the object onto the bone now.
  void Follow();

  void LateUpdate() override { Follow(); }

 protected:
  void Start() override { Resolve(); }

 private:
  int _bone = -1;
};

}  // namespace engine
