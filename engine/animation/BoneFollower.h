#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class FieldReader;
class SkeletonAnimation;

// Keeps its object on a bone of a figure (a muzzle on the hand, an effect on the head), after the
// figure has been posed for the frame. In override mode it still follows the bone's place, but the
// bone follows the object's rotation instead of the animation (code aims an arm by turning the object;
// rotation 0 points the bone straight down, as an arm hangs).
//
// Template fields: "skeletonAnimation" (component reference), "boneName", "followBoneRotation".
class BoneFollower : public Behaviour {
 public:
  BoneFollower() : Behaviour(kLateUpdate) {}

  void ReadFields(FieldReader& fields);

  enum class Mode { Follow, Override };

  Ref<SkeletonAnimation> skeletonAnimation;
  std::string boneName;
  bool followBoneRotation = true;

  // Finds the bone by name again (after the figure or the name changed).
  void Resolve();
  // Moves the object onto the bone now (and, in override mode, turns the bone to the object).
  void Follow();

  Mode mode() const { return _mode; }
  void SetMode(Mode mode);

  void LateUpdate() override { Follow(); }

 protected:
  void Start() override { Resolve(); }

 private:
  int _bone = -1;
  Mode _mode = Mode::Follow;
};

}  // namespace engine
