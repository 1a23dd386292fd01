/*
 * Ties the type names written in data files to the C++ classes built for them. Components go into
 * the registry that templates use, and state behaviours into a separate one for animation graphs.
 * Both ways of registering skip a name that is already present, so repeated calls change nothing.
 */
#include "game/characters/CharacterComponents.h"

#include <memory>
#include <string>

#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/characters/AddForceByAnimator.h"
#include "game/characters/AnimatorState.h"
#include "game/characters/AnimatorStateByWeapon.h"
#include "game/characters/CameraBehavior.h"
#include "game/characters/CharacterAnimationEvents.h"
#include "game/characters/CharacterState.h"
#include "game/characters/ControllerAnimator.h"
#include "game/characters/ControllerPlayer.h"
#include "game/characters/ControllerStick.h"
#include "game/characters/Movement.h"
#include "game/characters/PlayerInput.h"

namespace Grimwick {

namespace {

// T needs a constructor taking the graph record, since that is where a state behaviour reads its
// fields.
template <class T>
void StateBehaviour(const std::string& typeName) {
  // An earlier registration under this name is kept, not replaced.
  if (engine::StateBehaviourRegistry::Has(typeName)) return;
  engine::StateBehaviourRegistry::Register(
      typeName,
      [](const engine::JsonReader& record) -> std::unique_ptr<engine::StateMachineBehaviour> {
        // Each call builds a new object, so graph states do not share fields such as delay or clip
        // name.
        return std::make_unique<T>(record);
      });
}

}  // namespace

void RegisterCharacterComponents() {
  // The strings are what data files refer to; a class can be renamed freely, but changing its
  // string here breaks the templates that use it.
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::CharacterState>("CharacterState");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::Movement>("Movement");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::AddForceByAnimator>("AddForceByAnimator");
  engine::ComponentRegistry::RegisterIfAbsent<BehaviorBase::CharacterAnimationEvents>("CharacterAnimationEvents");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::ControllerAnimator>("ControllerAnimator");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::ControllerStick>("ControllerStick");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::ControllerPlayer>("ControllerPlayer");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::PlayerInput>("PlayerInput");
  engine::ComponentRegistry::RegisterIfAbsent<Controller::CameraBehavior>("CameraBehavior");
  StateBehaviour<BehaviorBase::AnimatorState>("AnimatorState");
  StateBehaviour<BehaviorBase::AnimatorStateByWeapon>("AnimatorStateByWeapon");
}

}  // namespace Grimwick
