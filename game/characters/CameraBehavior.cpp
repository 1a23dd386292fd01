/*
 * Hooks the camera rig to the player and shakes it when someone is knocked down. Start registers
 * the event listener, finds the rig, adds the player as its target and snaps to it; from then on
 * UpdateNew only compares knock-down counts. OnDestroy undoes the registration.
 */
#include "game/characters/CameraBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/render/CameraRig2D.h"
#include "engine/templates/FieldReader.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerPlayer.h"
#include "game/core/ManagerEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/enemies/ManagerAI.h"

namespace Grimwick::Controller {

void CameraBehavior::ReadFields(engine::FieldReader& fields) { fields.ReadComponent("rig", rig); }

void CameraBehavior::Start() {
  if (auto* events = ServiceLocator::TryGet<Manager::ManagerEvents>()) {
    events->AddListener(Manager::MyEventId::ForceUpdateCameraPosition,
                        engine::Callback::Bind(this, &CameraBehavior::ForceUpdatePosition));
    _listening = true;
  }
  if (!rig) rig = gameObject()->GetComponent<engine::CameraRig2D>();
  engine::CameraRig2D* r = rig.Get();
  // Without a rig the player is not looked up; the listener added above stays until OnDestroy.
  if (!r) return;
  auto* player = ServiceLocator::GetService<ControllerPlayer>();
  r->AddCameraTarget(player->transform(), 1, 1, 0, {0, 0});
  // Start on the player rather than sweeping over the level to reach it.
  r->SnapToTargets();
}

int CameraBehavior::KnockedDown() const {
  int count = 0;
  if (auto* playerService = ServiceLocator::TryGet<ControllerPlayer>()) {
    const BehaviorBase::CharacterState* player = playerService->characterState;
    if (player && player->knockout) ++count;
  }
  if (auto* ai = ServiceLocator::TryGet<Manager::ManagerAI>()) {
    for (const auto& ref : ai->listAi()) {
      // A listed enemy may be gone, giving null, and one that is switched off while knocked out is
      // not counted.
      const BehaviorBase::CharacterState* enemy = ref.Get();
      if (enemy && enemy->knockout && enemy->gameObject()->activeInHierarchy()) ++count;
    }
  }
  return count;
}

void CameraBehavior::UpdateNew() {
  const int knockedDown = KnockedDown();
  // Only a rise shakes the view: 0 to 1 does, and so does 0 to 2, once. Staying at 1 does not, and
  // a drop to 0 is stored so that the next fall shakes again.
  if (knockedDown > _knockedDown) {
    if (engine::CameraRig2D* r = rig.Get()) r->Shake(kKnockDownShake, kKnockDownShakeTime);
  }
  _knockedDown = knockedDown;
}

void CameraBehavior::OnDestroy() {
  // The event service may already be gone, and _listening is false if Start never registered.
  if (auto* eventsService = ServiceLocator::TryGet<Manager::ManagerEvents>(); _listening && eventsService) {
    eventsService->RemoveListener(Manager::MyEventId::ForceUpdateCameraPosition,
                                  engine::Callback::Bind(this, &CameraBehavior::ForceUpdatePosition));
  }
}

}  // namespace Grimwick::Controller
