#pragma once

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class CameraRig2D;
class FieldReader;
}  // namespace engine

namespace Grimwick::Controller {

// Puts the player in the gameplay camera rig's view; the rig does the following. A fighter knocked
// down (the player or an enemy) gives the view a brief shake.
//
// Template field: "rig" (the CameraRig2D; the one on this object when left out).
class CameraBehavior : public MyMonoBehavior {
 public:
  static constexpr float kKnockDownShake = 0.12f;  // world units
  static constexpr float kKnockDownShakeTime = 0.25f;

  CameraBehavior() : MyMonoBehavior(kUpdate) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::CameraRig2D> rig;

  // Listener of ForceUpdateCameraPosition; the rig catches up by itself.
  void ForceUpdatePosition() {}

  void UpdateNew() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Fighters lying knocked down now: one more than last frame is a knock-down.
  int KnockedDown() const;

  bool _listening = false;
  int _knockedDown = 0;
};

}  // namespace Grimwick::Controller
