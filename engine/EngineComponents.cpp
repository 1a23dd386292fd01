#include "engine/EngineComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/BoxSprite.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CameraRig2D.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
  RegisterPhysicsComponents();
  RegisterAudioComponents();
  if (!ComponentRegistry::Has("Camera2D")) ComponentRegistry::Register<Camera2D>("Camera2D");
  if (!ComponentRegistry::Has("CameraRig2D")) ComponentRegistry::Register<CameraRig2D>("CameraRig2D");
  if (!ComponentRegistry::Has("BoxSprite")) ComponentRegistry::Register<BoxSprite>("BoxSprite");
}

}  // namespace engine
