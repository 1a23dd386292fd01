#pragma once

#include "engine/core/Object.h"
#include "game/core/MyMonoBehavior.h"

namespace engine {
class CameraRig2D;
class FieldReader;
}  // namespace engine

namespace Grimwick::Controller {

// Puts the player in the gameplay camera rig's view; the rig does the following.
//
// Template field: "rig" (the CameraRig2D; the one on this object when left out).
class CameraBehavior : public MyMonoBehavior {
 public:
  CameraBehavior() : MyMonoBehavior(0) {}

  void ReadFields(engine::FieldReader& fields);

  engine::Ref<engine::CameraRig2D> rig;

  // Listener of ForceUpdateCameraPosition; the rig catches up by itself.
  void ForceUpdatePosition() {}

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
};

}  // namespace Grimwick::Controller
