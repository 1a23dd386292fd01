/*
 * Points the camera rig at the player when the object starts. Start registers the event listener,
 * settles which rig to use, adds the player's transform as a target and then snaps to it. The
 * target has to be added before the snap, and _listening tells OnDestroy whether there is a
 * listener to take off.
 */
#include "game/characters/CameraBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/render/CameraRig2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ServiceLocator.h"

namespace Grimwick::Controller {

void CameraBehavior::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("rig", rig); }

void CameraBehavior::Start() {
  if (ServiceLocator::ServiceAvailable<Manager::ManagerEvents>()) {
    ServiceLocator::GetService<Manager::ManagerEvents>()->AddListener(
        Manager::MyEventId::ForceUpdateCameraPosition,
        engine::Callback::Bind(this, &CameraBehavior::ForceUpdatePosition));
    _listening = true;
  }
  if (!rig) rig = gameObject()->GetComponent<engine::CameraRig2D>();
  engine::CameraRig2D* r = rig.Get();
  if (!r) return;
  auto* player = ServiceLocator::GetService<ControllerPlayer>();
  r->AddCameraTarget(player->transform(), 1, 1, 0, {0, 0});
  // Start on the player rather than sweeping over the level to reach it.
  r->SnapToTargets();
}

void CameraBehavior::OnDestroy() {
  // The event service is asked for again because it may already be gone by now. The callback is
  // rebuilt from the same object and method as in Start.
  if (_listening && ServiceLocator::ServiceAvailable<Manager::ManagerEvents>()) {
    ServiceLocator::GetService<Manager::ManagerEvents>()->RemoveListener(
        Manager::MyEventId::ForceUpdateCameraPosition,
        engine::Callback::Bind(this, &CameraBehavior::ForceUpdatePosition));
  }
}

}  // namespace Grimwick::Controller
