#include "game/characters/CharacterComponents.h"

#include <memory>
#include <string>

#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/characters/AddForceByAnimator.h"
#include "game/characters/AnimatorState.h"
#include "game/characters/AnimatorStateByWeapon.h"
#include "game/characters/CharacterAnimationEvents.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/ControllerStick.h"
#include "game/characters/Movement.h"
#include "game/characters/ControllerPlayer.h"
#include "game/characters/PlayerInput.h"
#include "game/characters/CameraBehavior.h"

namespace Grimwick {

namespace {

template <class T>
void Component(const std::string& typeName) {
  engine::ComponentRegistry::RegisterIfAbsent<T>(typeName);
}

template <class T>
void StateBehaviour(const std::string& typeName) {
  if (engine::StateBehaviourRegistry::Has(typeName)) return;
  engine::StateBehaviourRegistry::Register(
      typeName,
      [](const nlohmann::json& record, const std::string& location) -> std::unique_ptr<engine::StateMachineBehaviour> {
        return std::make_unique<T>(record, location);
      });
}

}  // namespace

void RegisterCharacterComponents() {
  Component<BehaviorBase::CharacterState>("CharacterState");
  Component<BehaviorBase::Movement>("Movement");
  Component<BehaviorBase::AddForceByAnimator>("AddForceByAnimator");
  Component<BehaviorBase::CharacterAnimationEvents>("CharacterAnimationEvents");
  Component<Controller::ControllerAnimator>("ControllerAnimator");
  Component<Controller::ControllerStick>("ControllerStick");
  Component<Controller::ControllerPlayer>("ControllerPlayer");
  Component<Controller::PlayerInput>("PlayerInput");
  Component<Controller::CameraBehavior>("CameraBehavior");
  StateBehaviour<BehaviorBase::AnimatorState>("AnimatorState");
  StateBehaviour<BehaviorBase::AnimatorStateByWeapon>("AnimatorStateByWeapon");
}

}  // namespace Grimwick
