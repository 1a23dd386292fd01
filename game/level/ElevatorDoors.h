#pragma once

#include <cstdint>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class FieldReader;
class GameObject;
}  // namespace engine

namespace Grimwick::Controller {

// The two leaves of an elevator stop's doors. The stop's animation graph decides when they open and
// close (its "open" and "close" states call DoorsOpen and DoorsClose); this slides them there over
// `slideTime` of game time, each leaf folding towards its own side of the frame with its outer edge
// kept in place, so a door half way shows two half-width leaves.
//
// Template fields: "left", "right" (the leaf objects; each one's BoxSprite gives its closed width),
// "slideTime" (seconds, default 0.45), "openWidth" (share of a leaf's width left showing when open,
// default 0.12).
class ElevatorDoors : public MyMonoBehavior, public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* kOpenCall = "DoorsOpen";
  static constexpr const char* kCloseCall = "DoorsClose";

  ElevatorDoors() : MyMonoBehavior(kFixedUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::GameObject> left;
  engine::Ref<engine::GameObject> right;
  float slideTime = 0.45f;
  float openWidth = 0.12f;

  // 0 closed, 1 open; in between while sliding.
  float openness() const { return _openness; }
  bool opening() const { return _target > 0; }

  void OnAnimationEvent(const engine::AnimationEvent& event) override;
  void FixedUpdateNew() override;

 protected:
  void Start() override;

 private:
  struct Leaf {
    engine::Ref<engine::GameObject> object;
    float outerEdge = 0;  // in the stop's frame, the side the leaf folds into
    float width = 0;      // closed, in the stop's frame
    float scaleX = 1;     // closed
    float side = 0;       // -1 the left leaf, +1 the right one
  };

  static Leaf Measure(engine::GameObject* object, float side);
  void Apply(const Leaf& leaf) const;

  Leaf _left;
  Leaf _right;
  float _openness = 0;
  float _target = 0;
};

}  // namespace Grimwick::Controller
