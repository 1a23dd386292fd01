#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Behaviour.h"
#include "engine/render/IDrawable.h"

namespace engine {

class FieldReader;

// A character's figure: a skeleton posed every frame by its animation state and drawn as a stick figure
// (limbs, a round head and whatever the slots hold), tinted. The skeleton's space is the object's local
// space, so the object's scale mirrors the figure with the character's facing.
//
// Template fields: "skeleton" (path, e.g. "Animation/StickFigure"), "skin", "animation", "loop", "color"
// (the tint), "timeScale", "sortingLayer", "sortingOrder".
class SkeletonAnimation : public Behaviour, public IDrawable {
 public:
  SkeletonAnimation() : Behaviour(kUpdate) {}
  ~SkeletonAnimation() override;

  void ReadFields(FieldReader& fields);
  // Replaces the skeleton; the figure starts in the setup pose with the default skin.
  void Initialize(const SkeletonData* data);
  bool valid() const { return _skeleton != nullptr; }

  Skeleton& skeleton() { return *_skeleton; }
  const Skeleton& skeleton() const { return *_skeleton; }
  AnimationState& state() { return *_state; }
  const AnimationState& state() const { return *_state; }

  float timeScale = 1;

  // Advances the clips by `deltaTime` and poses the skeleton (the per-frame step; public for tools).
  void Advance(float deltaTime);
  // Poses the skeleton from the clips as they stand, without moving time on.
  void ApplyNow();

  // A bone's position and angle in world space, taking the object's transform (and facing) into account.
  bool BoneWorldPosition(int bone, Vector2& position, float& angleDegrees) const;

  // Holds `bone` at `angleDegrees` in the figure's own frame (0 = along +x, the way it faces), with the
  // bones below it straight, after every pose from now on: code aiming a limb over the animation.
  void SetBoneOverride(int bone, float angleDegrees);
  void ClearBoneOverride(int bone);
  bool HasBoneOverride(int bone) const;

  const std::string& SortingLayerName() const override { return _sortingLayer; }
  int SortingOrder() const override { return _sortingOrder; }
  void SetSortingLayer(std::string sortingLayerName, int sortingOrder);

  void Update() override;
  void Draw(RenderContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct BoneOverride {
    int bone = -1;
    float angle = 0;
  };
  static constexpr int kMaxOverrides = 4;
  void ApplyOverrides();

  BoneOverride _overrides[kMaxOverrides];
  int _overrideCount = 0;
  std::unique_ptr<Skeleton> _skeleton;
  std::unique_ptr<AnimationState> _state;
  std::string _sortingLayer = "Default";
  int _sortingOrder = 0;
  bool _listed = false;
};

}  // namespace engine
